#pragma once
// The one-character codes the ECU reports of its calibrations, turned into
// the short texts the calibration views, the stored results and the off-line
// editor show. Texts with a string number follow the language; the other
// texts are the same in every language. No lookup fails: a code outside its
// list gives the dash text.
#include <QString>

class Applicazione;

// TPS direction: "0" normal, "1" inverted; blanks around the code ignored.
QString TestoDirezioneTPS(const Applicazione& app, const QString& codice);
// TPS kind: "0" analogue, "1" on-off; blanks around the code ignored.
QString TestoTipoTPS(const Applicazione& app, const QString& codice);
// Lambda sensor range: "1" 0-1V, "2" 0.7-1.6V, "4" 0-5V. The code is taken
// as it stands (callers trim it); a sibling-family ECU passes "99".
QString TestoAmplificazione(const QString& codice);
// Lambda sensor kind: "0" normal, "1" with absorption, "2" resistive.
QString TestoTipoSonda(const Applicazione& app, const QString& codice);
// Relay configuration: "0" NP, "1" NC12.
QString TestoConfRele(const QString& codice);
