#pragma once
// The save-as card dialog of the off-line editor: the card of the open
// image, every field but make and model editable; the confirmation stores
// the image under a new plate in the same make and model folder. The copy
// comes first and never replaces a file; the row follows it. A plate it
// cannot take is refused with a beep alone; a copy or a row the disk
// refuses is said, with the file and why, and leaves nothing behind.
#include <QDialog>
#include <QStringList>

#include <memory>

class Applicazione;
class QLabel;
class QPushButton;
struct TestoFile;

namespace platform {
class Database;
class Recordset;
struct ErroreSistema;
}  // namespace platform

namespace archivio {

class RiquadroScheda;

class AltroF1 : public QDialog {
    Q_OBJECT
public:
    // `scheda`: the nine card texts of the open image; `tipo`: its kind as
    // a number text. `archivio`: the caller's open table EEPROM, or null to
    // open ARCHIVIO.MDB for the confirmation alone.
    AltroF1(Applicazione& app, const QStringList& scheda, const QString& tipo, platform::Recordset* archivio,
            QWidget* genitore);
    ~AltroF1() override;

    RiquadroScheda* Scheda;
    QPushButton* TastoConferma;
    QPushButton* TastoCancel;
    QLabel* Segnalazione;
    // The plate of the open image, trimmed.
    QString TargaIniziale;
    // After answer 6: the full path of the new image file.
    QString LabF;

    void TastoConferma_Click();
    void TastoCancel_Click();

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* evento) override;

private:
    // A plate refused: a beep, and the focus back on the plate.
    void Rifiuto();
    // A file or row the disk refused: said, then refused as a plate is.
    void Fallisco(const TestoFile& testo);

    Applicazione& app_;
    platform::Recordset* archivio_;
};

// Copies `origine` to `destinazione` through a temporary file in the
// destination's folder; the destination appears whole or not at all, and an
// existing destination is never replaced. False on any failure, and then
// *errore names the file read or made and why.
bool CopioSenzaSovrascrivere(const QString& origine, const QString& destinazione,
                             platform::ErroreSistema* errore = nullptr);

}  // namespace archivio
