/*
 * Builds and runs the window shared by the card windows: a list of archive entries, a card frame
 * and two buttons. Typing a make or model rebuilds the list through Ricostruisco, and selecting a
 * line fills the card through ElencoEsi_Click. FiltroAttivo stands between the two, so that
 * filling the card does not rebuild the list it came from. The list model, NomeEsi and chiavi_ are
 * parallel: index n in each belongs to the same line. The database and table are opened in the
 * constructor and released by Esci_Click or, at the latest, by the destructor.
 */
#include "FinestraSchede.h"

#include "ArchiviDB.h"
#include "RigheElenco.h"
#include "RiquadroScheda.h"
#include "Schede.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <Avvisi.h>
#include <Cartella.h>
#include <CodiceEE.h>
#include <Collegamento.h>
#include <Facce.h>
#include <Finestre.h>
#include <Messaggio.h>
#include <PercorsoArchivio.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShowEvent>
#include <QStringListModel>
#include <QVBoxLayout>

namespace archivio {

namespace {

// Why a make, model or plate is refused as a folder or file name: a
// separator or a name of the folder tree, or a letter the archive cannot
// store.
constexpr int TestoNomeRifiutato = 710;
constexpr int TestoLetteraRifiutata = 711;
// The archive cannot be opened or read.
constexpr int TestoArchivioIlleggibile = 362;

}  // namespace

FinestraSchede::FinestraSchede(Applicazione& app, Collegamento& link, const FormaFinestra& forma,
                               QWidget* genitore)
    : QDialog(genitore), app_(app), link_(link), forma_(forma)
{
    setObjectName(QString::fromLatin1(forma.Nome));
    SenzaRiduzione(this);

    righe_ = new QStringListModel(this);
    ElencoEsi = new QListView(this);
    ElencoEsi->setObjectName(QStringLiteral("ElencoEsi"));
    ElencoEsi->setModel(righe_);
    // One line per entry in one column, each line whole: a line wider than
    // the list is reached by scrolling sideways.
    ElencoEsi->setFlow(QListView::TopToBottom);
    ElencoEsi->setWrapping(false);
    misura_ = new RigheElenco(ElencoEsi);
    ElencoEsi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ElencoEsi->setSelectionMode(QAbstractItemView::SingleSelection);
    ElencoEsi->setFixedHeight(160);
    SeguoScelta(ElencoEsi, [this] { ElencoEsi_Click(); });

    Scheda = new RiquadroScheda(app, forma.SchedaCompleta, this);
    // While the frame reports that it is writing, the filter is off and the texts it sets do not
    // rebuild the list.
    Scheda->Scrittura = [this](bool scrive) { FiltroAttivo = !scrive; };
    // On the full card the caption follows the make and model once either box is left.
    Scheda->Lasciato = [this](int i) {
        if (forma_.SchedaCompleta && i < 2)
            Didascalia(true);
    };
    Didascalia(false);
    for (int i = 0; i < 2; ++i)
        connect(Scheda->Inf_Scheda[size_t(i)], &QLineEdit::textChanged, this, [this] {
            if (FiltroAttivo)
                Ricostruisco();
        });
    // Enter walks the card: make, model, then the main button; the full card
    // goes 0 to 6, then the plate, the notes and the main button.
    static constexpr int Ordine[9] = {1, 2, 3, 4, 5, 6, 8, -1, 7};
    // The frame may have no box at an index, hence the test for null.
    for (int i = 0; i < 9; ++i)
        if (QLineEdit* e = Scheda->Inf_Scheda[size_t(i)])
            connect(e, &QLineEdit::returnPressed, this, [this, i] {
                // On the full card box 6 leads to 8, 8 to 7, and 7 gives -1, the main button; on
                // the short card box 0 leads to 1 and 1 to the button.
                const int prossimo = forma_.SchedaCompleta ? Ordine[i] : (i == 0 ? 1 : -1);
                if (prossimo >= 0)
                    Scheda->Inf_Scheda[size_t(prossimo)]->setFocus();
                else
                    TastoPrincipale->setFocus();
            });

    // Without this the label stays null, and the methods that report something use a message box
    // instead.
    if (forma.Segnalazione) {
        Segnalazione = new QLabel(this);
        Segnalazione->setObjectName(QStringLiteral("Segnalazione"));
        Segnalazione->setAlignment(Qt::AlignCenter);
        Segnalazione->setWordWrap(true);
        Segnalazione->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
        Segnalazione->setMinimumHeight(36);
    }

    TastoPrincipale = CreoTasto(app, this, QString::fromLatin1(forma.NomeTasto), QString::fromLatin1(forma.NomeChiave),
                                forma.Faccia);
    Esci = CreoTasto(app, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);
    connect(TastoPrincipale, &QPushButton::clicked, this, [this] { TastoPrincipale_Click(); });
    connect(Esci, &QPushButton::clicked, this, &FinestraSchede::Esci_Click);

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(ElencoEsi);
    colonna->addWidget(Scheda, 0, Qt::AlignHCenter);
    if (Segnalazione)
        colonna->addWidget(Segnalazione);
    auto* tasti = new QHBoxLayout;
    tasti->addStretch();
    tasti->addWidget(TastoPrincipale);
    tasti->addSpacing(40);
    tasti->addWidget(Esci);
    tasti->addStretch();
    colonna->addLayout(tasti);

    new AnteprimaTasti(this, [this](QKeyEvent* t) { return Tasto(t); });

    // The archive stays open, exclusively, while the window lives.
    const QString nome = forma.Archivio == Genere::Immagine ? QStringLiteral("ARCHIVIO.MDB")
                                                             : QStringLiteral("ARCHDATI.MDB");
    const QString file =
        platform::TrovoVoce(platform::TrovoVoce(app.DirProgramma, QStringLiteral("ARCHIVI")), nome);
    db_ = AproArchivio(file);
    if (db_)
        rs_ = db_->AproTabella(forma.Archivio == Genere::Immagine ? QStringLiteral("EEPROM")
                                                                 : QStringLiteral("DATI"));
    // When the table fails the database is let go as well, so Archivio() and Tabella() are either
    // both set or both null. The message label must exist by now, as the failure is written there.
    if (!rs_) {
        db_.reset();
        ArchivioIlleggibile();
    }
    // Turned on only now, because Ricostruisco does nothing while it is false; this first call
    // fills the list.
    FiltroAttivo = true;
    Ricostruisco();
    DimensionoCentrato(this, 12200, 7600);
}

FinestraSchede::~FinestraSchede()
{
    ChiudoArchivio();
}

const QString& FinestraSchede::CartellaBase() const
{
    return app_.DirProgramma;
}

void FinestraSchede::ChiudoArchivio()
{
    // The table goes before the database it was opened from.
    rs_.reset();
    db_.reset();
}

// Matches a card's kind n with the connected ECU: k itself, or k + 5 when CentralinaGemella is 1,
// so k = 2 then pairs with kind 7. Kinds 1 and 6 are held back in several cases unless the edition
// is RZT or OEM.
bool FinestraSchede::Ammessa(int n) const
{
    const int k = link_.TipoCentralina;
    const bool gemella = link_.CentralinaGemella == 1;
    const bool rztOem = app_.VersioneRZT || app_.VersioneOEM;
    // With no ECU kind known, RZT and OEM list everything, and the other editions only kinds 0, 2,
    // 5 and 7.
    if (k < 0)
        return rztOem || n == 0 || n == 2 || n == 5 || n == 7;
    if (!forma_.FiltroProgramma) {
        // With k = 1 and neither edition nothing is listed.
        if (!gemella)
            return n == k && (rztOem || k != 1);
        // Outside RZT and OEM both 5 and 7 are listed here, whatever k is.
        return rztOem ? n == k + 5 : (n == 5 || n == 7);
    }
    if (!gemella) {
        // For programming, k = 1 takes kind 0 as well as its own, but only in RZT or OEM;
        // elsewhere it lists nothing.
        if (k == 1)
            return rztOem && (n == 1 || n == 0);
        return n == k;
    }
    // Kind 6 is listed in every edition here; kind 5 joins it only in RZT or OEM.
    if (k == 1)
        return rztOem ? (n == 6 || n == 5) : n == 6;
    return n == k + 5;
}

void FinestraSchede::Ricostruisco()
{
    if (!FiltroAttivo)
        return;
    QStringList righe;
    NomeEsi.clear();
    chiavi_.clear();
    if (rs_) {
        const auto voci =
            ElencoSchede(*rs_, Scheda->Valore(0), Scheda->Valore(1), [this](int tipo) { return Ammessa(tipo); });
        // A failed reading gives no value, which is reported and then treated as an empty list, so
        // no lines of an earlier listing remain.
        if (!voci)
            ArchivioIlleggibile();
        for (const VoceElenco& v : voci.value_or(QList<VoceElenco>())) {
            righe << v.Riga;
            NomeEsi << v.File;
            chiavi_ << v.Chiave;
        }
    }
    misura_->Misuro(righe);
    righe_->setStringList(righe);
}

// Puts the line at the end without asking Ammessa or looking at the order; the next Ricostruisco
// sorts and filters it like the others. All three parallel lists must grow together, or later
// lines would open the wrong card.
void FinestraSchede::AggiungoRiga(const QString& riga, const QString& file, qint64 chiave)
{
    misura_->Aggiungo(riga);
    // The count before the insertion is the index of the new line: with 3 lines present it is 3.
    const int n = righe_->rowCount();
    righe_->insertRows(n, 1);
    righe_->setData(righe_->index(n), riga);
    NomeEsi << file;
    chiavi_ << chiave;
}

int FinestraSchede::Selezionata() const
{
    // Single selection allows one index at most; -1 stands for none.
    const QModelIndexList scelte = ElencoEsi->selectionModel()->selectedIndexes();
    return scelte.isEmpty() ? -1 : scelte.first().row();
}

int FinestraSchede::NumeroRighe() const
{
    return righe_->rowCount();
}

// Ricostruisco and Controllo take the untrimmed text from the frame, so blanks at the ends count
// there but not here.
QString FinestraSchede::Campo(int i) const
{
    return Scheda->Valore(i).trimmed();
}

void FinestraSchede::ElencoEsi_Click()
{
    const int riga = Selezionata();
    // The table is null when the archive could not be opened and after Esci_Click has closed it.
    if (riga < 0 || riga >= NomeEsi.size() || !rs_)
        return;
    // Setting the make and model below fires textChanged, which would otherwise rebuild the list
    // and lose the selected line.
    FiltroAttivo = false;
    // The row the line was built from: lines of two cards may read alike.
    const Ricerca ricerca =
        CercoVoce(*rs_, {righe_->index(riga).data().toString(), NomeEsi[riga], chiavi_.value(riga, -1)});
    if (ricerca == Ricerca::Fallita)
        ArchivioIlleggibile();
    // A row that is no longer found leaves the card as it was.
    if (ricerca == Ricerca::Trovata) {
        for (int i = 0; i < NumeroCampiScheda; ++i)
            Scheda->ImpostoValore(i, rs_->Valore(QString::fromLatin1(CampiScheda[i])).toString());
        Scheda->T_E->setText(::DescrTipoEE(rs_->Valore(QStringLiteral("TIPOEE"))));
        Didascalia(true);
    }
    // No path returns between the two settings, so the filter comes back on after a failed search
    // too.
    FiltroAttivo = true;
}

// May be called many times, even at each letter typed, since Ricostruisco reports here; avvisato_
// keeps the box from coming back every time.
void FinestraSchede::ArchivioIlleggibile()
{
    if (Segnalazione) {
        Segnalazione->setText(app_.Testo(TestoArchivioIlleggibile));
        return;
    }
    // A window without a message line says it once, in a box, when it shows:
    // an empty list alone would read as an archive without cards.
    if (avvisato_)
        return;
    avvisato_ = true;
    // In the constructor the window is not visible yet, so the box is left to showEvent.
    if (isVisible())
        Avviso(TestoArchivioIlleggibile, 48);
    else
        avvisoAllaComparsa_ = true;
}

void FinestraSchede::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!avvisoAllaComparsa_)
        return;
    // Cleared first, so that showing the window again does not repeat the box.
    avvisoAllaComparsa_ = false;
    // Queued, so that the box opens from the event loop after this show event has been handled,
    // not in the middle of it.
    QMetaObject::invokeMethod(
        this, [this] { Avviso(TestoArchivioIlleggibile, 48); }, Qt::QueuedConnection);
}

void FinestraSchede::Didascalia(bool conScheda)
{
    QString testo = app_.Testo(forma_.Didascalia);
    if (conScheda)
        testo += QStringLiteral(" - ") + Campo(0) + u' ' + Campo(1) + u' ';
    Scheda->setTitle(testo);
}

bool FinestraSchede::Controllo(int campo, int larghezza)
{
    // The width is the caller's limit for the field, and the raw text is judged, not the trimmed
    // one.
    const platform::RifiutoParte rifiuto = platform::MotivoRifiuto(Scheda->Valore(campo), larghezza);
    if (rifiuto == platform::RifiutoParte::Nessuno)
        return true;
    platform::Beep();
    // An empty field speaks for itself; a name the archive cannot use as a
    // folder or file name needs its reason said.
    if (rifiuto != platform::RifiutoParte::Vuota) {
        const int motivo =
            rifiuto == platform::RifiutoParte::Carattere ? TestoLetteraRifiutata : TestoNomeRifiutato;
        if (Segnalazione)
            Segnalazione->setText(app_.Testo(motivo));
        else
            Avviso(motivo, 48);
    }
    // The focus goes back to the refused field in every case, so the user can correct it at once.
    if (QLineEdit* e = Scheda->Inf_Scheda[size_t(campo)])
        e->setFocus();
    return false;
}

void FinestraSchede::Avviso(int testo, int stile)
{
    Avviso(app_.Testo(testo), stile);
}

// Both forms of Avviso end here, the other one through the conversion of its text to TestoFile.
// Callers that ask a question read the answer from app_.RispostaMessaggio after the call returns.
void FinestraSchede::Avviso(const TestoFile& testo, int stile)
{
    app_.TestoMsg = testo.Intero();
    app_.TitoloMsg = app_.Testo(170);
    MostroMessaggio(app_, this, testo, stile, app_.TitoloMsg, 4);
}

bool FinestraSchede::Tasto(QKeyEvent* t)
{
    // Escape is tried only when the main button's key did not take the event.
    return PremoConTasto(t, forma_.Tasto, TastoPrincipale) || PremoConTasto(t, Qt::Key_Escape, Esci);
}

void FinestraSchede::Esci_Click()
{
    // Closed here and not left to the destructor, so that the exclusive hold on the archive ends
    // with the window even if the object lives on.
    ChiudoArchivio();
    done(QDialog::Rejected);
}

// QDialog calls this for its own ways of cancelling; going through Esci gives them the same
// closing of the archive, and nothing happens while the button or the window is disabled.
void FinestraSchede::reject()
{
    if (Esci->isEnabled() && isEnabled())
        Esci->click();
}

void FinestraSchede::closeEvent(QCloseEvent* evento)
{
    // A close request counts as Esci, and only while Esci can be used.
    evento->ignore();
    if (Esci->isEnabled() && isEnabled())
        Esci_Click();
}

}  // namespace archivio
