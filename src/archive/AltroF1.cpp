#include "AltroF1.h"

#include "ArchiviDB.h"
#include "Cartelle.h"
#include "RiquadroScheda.h"
#include "Schede.h"

#include <Applicazione.h>
#include <Avvisi.h>
#include <Cartella.h>
#include <Database.h>
#include <EtichettaFile.h>
#include <Facce.h>
#include <Finestre.h>
#include <Grafica.h>
#include <LetturaFile.h>
#include <MotivoErrore.h>
#include <PercorsoArchivio.h>
#include <ScritturaFile.h>

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace archivio {

bool CopioSenzaSovrascrivere(const QString& origine, const QString& destinazione, platform::ErroreSistema* errore)
{
    const auto dati = platform::LeggoFile(origine, -1, errore);
    return dati && platform::CreoFileIntero(destinazione, *dati, errore);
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
    // The band between the card and the buttons, so that a file the system
    // refused and its reason find room on a second line; one line stands
    // where it would in a line's height, centred on the same point.
    Segnalazione->setGeometry(platform::TwipsX(120, *this), platform::TwipsY(3640, *this),
                              platform::TwipsX(11565, *this), platform::TwipsY(560, *this));
    Segnalazione->setAlignment(Qt::AlignCenter);
    Segnalazione->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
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

void AltroF1::Fallisco(const TestoFile& testo)
{
    MostroTestoFile(Segnalazione, testo);
    Rifiuto();
}

void AltroF1::TastoConferma_Click()
{
    // What an earlier attempt met says nothing of this one.
    Segnalazione->clear();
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
    // The image first, never over a file; then the row. What the disk
    // refuses is said with the file and why.
    const auto vecchio = FileScheda(app_.DirProgramma, Genere::Immagine, marca, modello, TargaIniziale);
    platform::ErroreSistema errore;
    bool copiato = false;
    if (vecchio && QFileInfo(*vecchio).isFile()) {
        const auto cartella = CartellaScheda(app_.DirProgramma, Genere::Immagine, marca, modello);
        if (!cartella) {
            Rifiuto();
            return;
        }
        if (!CreoPercorso(*cartella, &errore) || !CopioSenzaSovrascrivere(*vecchio, *nuovo, &errore)) {
            Fallisco(TestoFileConMotivo(app_, app_.Testo(664), errore));
            return;
        }
        copiato = true;
    }
    rs->Nuovo();
    for (int i = 0; i < NumeroCampiScheda; ++i)
        rs->Imposto(QString::fromLatin1(CampiScheda[i]), Scheda->Valore(i));
    rs->Imposto(QStringLiteral("TIPOEE"), QString::number(int(Scheda->T_E->text().trimmed().toDouble())));
    if (rs->Aggiorno(&errore) != platform::ErroreDB::Nessuno) {
        rs->AnnulloModifica();
        if (copiato)
            QFile::remove(*nuovo);
        Fallisco(TestoFileConMotivo(app_, app_.Testo(362), errore));
        return;
    }
    LabF = *nuovo;
    app_.RispostaMessaggio = 6;
    done(QDialog::Accepted);
}

}  // namespace archivio
