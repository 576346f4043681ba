#pragma once
// Whether a live value text holds a number. Live texts are whole numbers
// written in a fixed width ("#0"), so a number is an optional minus sign and
// digits, blanks around it allowed. Anything else (the marks "****" and
// "********", zone names, blanks, an exponent form such as "9E+99") is not a
// number and is neither plotted nor counted in a range.
#include <QByteArrayView>
#include <QStringView>

// True when the text is a number; its value then goes into *valore.
bool NumeroVivo(QStringView testo, double* valore = nullptr);
bool NumeroVivo(QByteArrayView testo, double* valore = nullptr);
