#pragma once
// The restore's question for an incoming card whose FILE a local card of the
// same make and model already uses: overwrite it (6), skip the incoming one
// (7), or store it under a new plate (1). In rename mode the new plate is
// checked against the local folder and table; the dialog writes nothing: the
// restore stores the row and copies the file.
#include <QDialog>
#include <QStringList>

class Applicazione;
class QLabel;
class QPushButton;

namespace platform {
class Database;
}

namespace archivio {

class RiquadroScheda;

class AltroF : public QDialog {
    Q_OBJECT
public:
    // `scheda`: the nine texts of the incoming card (Null as empty);
    // `locale`: the local database, searched with a query of its own;
    // `tabella`: EEPROM or DATI; `cartella`: the local folder of the entry
    // (DirFileArchivio); `estensione`: ".VRK" or ".DAT".
    AltroF(Applicazione& app, const QStringList& scheda, platform::Database& locale, const QString& tabella,
           const QString& cartella, const QString& estensione, QWidget* genitore);

    RiquadroScheda* Scheda;
    QLabel* Segnalazione;
    QPushButton* TastoYes;
    QPushButton* TastoConferma;
    QPushButton* TastoNo;
    QPushButton* TastoCancel;
    QPushButton* TastoRinomina;

    // After answer 1: the new plate as typed (NomeFileArchivio) and the
    // texts of fields 2 to 7 as they stand.
    QString NomeFileArchivio;
    QStringList Campi;

    void TastoYes_Click();
    void TastoNo_Click();
    void TastoRinomina_Click();
    void TastoCancel_Click();
    void TastoConferma_Click();

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* evento) override;

private:
    void Modo(bool rinomina);
    void Rifiuto();

    Applicazione& app_;
    QStringList scheda_;
    platform::Database& locale_;
    QString tabella_, cartella_, estensione_;
};

// ChiedoSovrascrittura's dialog for an image (1) or a recording (2): string
// 574 + kind in `Segnalazione`, the window at the top left.
void PreparoDomanda(AltroF& dialogo, const Applicazione& app, int genere);

}  // namespace archivio
