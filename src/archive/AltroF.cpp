/*
 * Puts a question about an incoming card and leaves the answer in app_.RispostaMessaggio before
 * closing. Modo switches the window between two states: the question, with the card locked, and
 * the rename, with the card open for editing. A confirmed rename is tested against the folder and
 * then the table, and only a plate that passes both fills Campi and NomeFileArchivio. Each answer
 * closes with Accepted, so the caller has to read RispostaMessaggio to tell them apart.
 */
#include "AltroF.h"

#include "ArchiviDB.h"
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
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace archivio {

// The application and the local database are kept by reference and must outlive the dialog; the
// card's texts are copied, so Cancel can bring the incoming plate back.
AltroF::AltroF(Applicazione& app, const QStringList& scheda, platform::Database& locale, const QString& tabella,
               const QString& cartella, const QString& estensione, QWidget* genitore)
    : QDialog(genitore), app_(app), scheda_(scheda), locale_(locale), tabella_(tabella), cartella_(cartella),
      estensione_(estensione)
{
    setObjectName(QStringLiteral("AltroF"));
    setWindowTitle(app.Testo(170));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SfondoBianco(this);
    auto tx = [this](int t) { return platform::TwipsX(t, *this); };
    auto ty = [this](int t) { return platform::TwipsY(t, *this); };
    Scheda = new RiquadroScheda(app, true, this);
    Scheda->setTitle(app.Testo(310));
    Scheda->move(tx(120), ty(120));

    Segnalazione = new QLabel(this);
    Segnalazione->setObjectName(QStringLiteral("Segnalazione"));
    Segnalazione->setAlignment(Qt::AlignCenter);
    Segnalazione->setWordWrap(true);
    Segnalazione->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    Segnalazione->setGeometry(tx(120), ty(3600), tx(11565), ty(500));

    TastoYes = CreoTasto(app, this, QStringLiteral("TastoYes"), QString(), 119);
    TastoNo = CreoTasto(app, this, QStringLiteral("TastoNo"), QString(), 131);
    TastoRinomina = CreoTasto(app, this, QStringLiteral("TastoRinomina"), QString(), 151);
    // The confirm button wears the rename faces.
    TastoConferma = CreoTasto(app, this, QStringLiteral("TastoConferma"), QString(), 151);
    TastoCancel = CreoTasto(app, this, QStringLiteral("TastoCancel"), QString(), 121);
    // In twips. Two sets share the row: the question shows 1080, 4920 and 8760, the rename 3000
    // and 6840, so the visible buttons stand 3840 apart in either state.
    const std::pair<QPushButton*, int> posti[] = {
        {TastoYes, 1080}, {TastoConferma, 3000}, {TastoNo, 4920}, {TastoCancel, 6840}, {TastoRinomina, 8760}};
    for (const auto& [tasto, x] : posti)
        tasto->move(tx(x), ty(4200));
    connect(TastoYes, &QPushButton::clicked, this, &AltroF::TastoYes_Click);
    connect(TastoNo, &QPushButton::clicked, this, &AltroF::TastoNo_Click);
    connect(TastoRinomina, &QPushButton::clicked, this, &AltroF::TastoRinomina_Click);
    connect(TastoCancel, &QPushButton::clicked, this, &AltroF::TastoCancel_Click);
    connect(TastoConferma, &QPushButton::clicked, this, &AltroF::TastoConferma_Click);
    Scheda->SchedaDialogo(scheda, TastoConferma);
    // Needs the card, the label and all five buttons to exist, since it touches each of them.
    Modo(false);
    DimensionoCentrato(this, 11880, 4770 + 390);
}

void PreparoDomanda(AltroF& dialogo, const Applicazione& app, int genere)
{
    dialogo.move(0, 0);
    dialogo.Segnalazione->setText(app.Testo(574 + genere));
}

void AltroF::closeEvent(QCloseEvent* evento)
{
    // Together with the empty reject(), which takes the Escape key, this leaves the user only the
    // answer buttons to end the dialog.
    evento->ignore();
}

void AltroF::Modo(bool rinomina)
{
    Scheda->setEnabled(rinomina);
    TastoConferma->setVisible(rinomina);
    TastoCancel->setVisible(rinomina);
    Segnalazione->setVisible(!rinomina);
    TastoYes->setVisible(!rinomina);
    TastoNo->setVisible(!rinomina);
    TastoRinomina->setVisible(!rinomina);
}

void AltroF::TastoYes_Click()
{
    app_.RispostaMessaggio = 6;
    done(QDialog::Accepted);
}

void AltroF::TastoNo_Click()
{
    app_.RispostaMessaggio = 7;
    done(QDialog::Accepted);
}

void AltroF::TastoRinomina_Click()
{
    Modo(true);
    Scheda->Inf_Scheda[8]->setFocus();
}

void AltroF::TastoCancel_Click()
{
    Modo(false);
    Scheda->Inf_Scheda[8]->setText(scheda_.value(8));
}

void AltroF::Rifiuto()
{
    platform::Beep();
    Scheda->Inf_Scheda[8]->setFocus();
}

void AltroF::TastoConferma_Click()
{
    const QString targa = Scheda->Valore(8).trimmed();
    // A name of the entry's folder, new there; nothing is created to prove it.
    if (!platform::ParteAmmessa(targa, LarghezzaFile)) {
        Rifiuto();
        return;
    }
    const QString file = platform::TrovoVoce(cartella_, targa + estensione_);
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to count
    // that name as taken too.
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink()) {
        Rifiuto();
        return;
    }
    // A query of its own: the restore's table stays on its matched entry.
    auto rs = locale_.AproTabella(tabella_);
    // Only a search that ran and found nothing lets the plate through; a table that does not open,
    // a failed search and a match are all refused.
    if (!rs || CercoScheda(*rs, targa, scheda_.value(0), scheda_.value(1)) != Ricerca::Assente) {
        Rifiuto();
        return;
    }
    // Campi[0] is card field 2 and Campi[5] field 7; the plate, field 8, travels apart.
    Campi.clear();
    for (int i = 2; i <= 7; ++i)
        Campi << Scheda->Valore(i);
    NomeFileArchivio = Scheda->Valore(8);
    app_.RispostaMessaggio = 1;
    done(QDialog::Accepted);
}

}  // namespace archivio
