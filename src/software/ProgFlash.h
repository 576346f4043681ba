#pragma once
// The software download window: the catalogue's names, the card of the
// chosen software (version and notes), and `Salva`, which downloads it into
// the ECU with the progress and the result in `Segnalazione`. The whole
// window is disabled while a download runs, so it cannot close then.
#include "FinestraLavoro.h"
#include "ScaricoSoftware.h"

#include <ServiziSoftware.h>


class Applicazione;
class Collegamento;
class QLabel;
class SchedaSoftware;
class QListWidget;
class QPushButton;

class ProgFlash : public FinestraLavoro, public FinestraProgFlash {
    Q_OBJECT
public:
    // The window registers itself with `inoltro` for the download replies.
    ProgFlash(Applicazione& app, Collegamento& collegamento, InoltroProgFlash& inoltro, QWidget* genitore);

    void Segnalazione(const QString& testo) override;
    void Abilito(bool abilitata) override;
    void InvioRecordFlash(const QByteArray& trama) override;

    QListWidget* ElencoEsi;
    SchedaSoftware* Scheda;
    QLabel* EtichettaSegnalazione;
    QPushButton* Salva;

    void ElencoEsi_Click();
    void Salva_Click();

private:
    bool Tasto(QKeyEvent* tasto);

    Applicazione& app_;
    Collegamento& c_;
    ScaricoSoftware scarico_;
};
