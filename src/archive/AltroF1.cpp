#include "AltroF1.h"

#include "ArchiviDB.h"
#include "Cartelle.h"
#include "RiquadroScheda.h"
#include "Schede.h"

#include <Applicazione.h>
#include <Avvisi.h>
#include <Cartella.h>
#include <Database.h>
#include <Facce.h>
#include <Finestre.h>
#include <Grafica.h>
#include <PercorsoArchivio.h>

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>

#include <unistd.h>

namespace archivio {

bool CopioSenzaSovrascrivere(const QString& origine, const QString& destinazione)
{
    QFile sorgente(origine);
    if (!sorgente.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dati = sorgente.readAll();
    if (sorgente.error() != QFileDevice::NoError)
        return false;
    // A file made as every other archived file is, so that it gets the same
    // mode (a temporary file's would be private to its owner).
    const QString cartella = QFileInfo(destinazione).absolutePath();
    QFile temporaneo;
    for (int tentativo = 0;; ++tentativo) {
        temporaneo.setFileName(cartella + QStringLiteral("/.vork-")
                               + QString::number(QRandomGenerator::global()->generate(), 36));
        if (temporaneo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (tentativo == 16 || !temporaneo.exists())
            return false;
    }
    const bool scritto = temporaneo.write(dati) == dati.size() && temporaneo.flush();
    temporaneo.close();
    // A hard link appears whole and fails on an existing name.
    const bool copiato =
        scritto
        && ::link(QFile::encodeName(temporaneo.fileName()).constData(), QFile::encodeName(destinazione).constData())
               == 0;
    temporaneo.remove();
    return copiato;
}

AltroF1::AltroF1(Applicazione& app, const QStringList& scheda, const QString& tipo, platform::Recordset* archivio,
                 QWidget* genitore)
    : QDialog(genitore), app_(app), archivio_(archivio)
{
    setObjectName(QStringLiteral("AltroF1"));
    app.RispostaMessaggio = 2;
    setWindowTitle(app.Testo(670));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SfondoBianco(this);
    Scheda = new RiquadroScheda(app, true, this);
    Scheda->setTitle(app.Testo(310));
    Scheda->move(platform::TwipsX(120, *this), platform::TwipsY(120, *this));

    Segnalazione = new QLabel(this);
    Segnalazione->setObjectName(QStringLiteral("Segnalazione"));
    Segnalazione->setGeometry(platform::TwipsX(120, *this), platform::TwipsY(3720, *this),
                              platform::TwipsX(11565, *this), platform::TwipsY(400, *this));
    TastoConferma = CreoTasto(app, this, QStringLiteral("TastoConferma"), QString(), 107);
    TastoCancel = CreoTasto(app, this, QStringLiteral("TastoCancel"), QString(), 121);
    TastoConferma->move(platform::TwipsX(3000, *this), platform::TwipsY(4200, *this));
    TastoCancel->move(platform::TwipsX(6840, *this), platform::TwipsY(4200, *this));
    connect(TastoConferma, &QPushButton::clicked, this, &AltroF1::TastoConferma_Click);
    connect(TastoCancel, &QPushButton::clicked, this, &AltroF1::TastoCancel_Click);
    Scheda->SchedaDialogo(scheda, TastoConferma);
    // The kind of the open image, for the new row; not shown.
    Scheda->T_E->setText(tipo);
    Scheda->T_E->hide();
    Scheda->T_E->setEnabled(false);
    TargaIniziale = scheda.value(8).trimmed();
    DimensionoCentrato(this, 11880, 4770 + 390);
}

AltroF1::~AltroF1() = default;

void AltroF1::closeEvent(QCloseEvent* evento)
{
    // No close box: only the two buttons close the dialog.
    evento->ignore();
}

void AltroF1::TastoCancel_Click()
{
    app_.RispostaMessaggio = 2;
    done(QDialog::Rejected);
}

void AltroF1::Rifiuto()
{
    platform::Beep();
    Scheda->Inf_Scheda[8]->setFocus();
}

void AltroF1::TastoConferma_Click()
{
    const QString marca = Scheda->Valore(0), modello = Scheda->Valore(1);
    const QString targa = Scheda->Valore(8).trimmed();
    // The new plate must be a file name of the card's folder, and new there.
    const auto nuovo = FileScheda(app_.DirProgramma, Genere::Immagine, marca, modello, targa);
    if (targa.isEmpty() || !nuovo || QFileInfo::exists(*nuovo) || QFileInfo(*nuovo).isSymLink()) {
        Rifiuto();
        return;
    }
    std::unique_ptr<platform::Database> db;
    std::unique_ptr<platform::Recordset> proprio;
    platform::Recordset* rs = archivio_;
    if (!rs) {
        db = AproArchivio(platform::TrovoVoce(
            platform::TrovoVoce(app_.DirProgramma, QStringLiteral("ARCHIVI")), QStringLiteral("ARCHIVIO.MDB")));
        if (db)
            proprio = db->AproTabella(QStringLiteral("EEPROM"));
        rs = proprio.get();
    }
    // The same plate on the same make and model is a duplicate, in any case.
    if (!rs || CercoScheda(*rs, targa, marca, modello) != Ricerca::Assente) {
        Rifiuto();
        return;
    }
    // The image first, never over a file; then the row.
    const auto vecchio = FileScheda(app_.DirProgramma, Genere::Immagine, marca, modello, TargaIniziale);
    bool copiato = false;
    if (vecchio && QFileInfo(*vecchio).isFile()) {
        const auto cartella = CartellaScheda(app_.DirProgramma, Genere::Immagine, marca, modello);
        if (!cartella || !CreoPercorso(*cartella) || !CopioSenzaSovrascrivere(*vecchio, *nuovo)) {
            Rifiuto();
            return;
        }
        copiato = true;
    }
    rs->Nuovo();
    for (int i = 0; i < NumeroCampiScheda; ++i)
        rs->Imposto(QString::fromLatin1(CampiScheda[i]), Scheda->Valore(i));
    rs->Imposto(QStringLiteral("TIPOEE"), QString::number(int(Scheda->T_E->text().trimmed().toDouble())));
    if (rs->Aggiorno() != platform::ErroreDB::Nessuno) {
        rs->AnnulloModifica();
        if (copiato)
            QFile::remove(*nuovo);
        Rifiuto();
        return;
    }
    LabF = *nuovo;
    app_.RispostaMessaggio = 6;
    done(QDialog::Accepted);
}

}  // namespace archivio
