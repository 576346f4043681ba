/*
 * Runs the tuning window for one page: it builds the controls, reads the page's parameters from
 * the ECU, polls them on a timer and sends writes. Exchanges go through link_, whose TabelleOn
 * holds the values; the link reports back through this window's methods, which copy table values
 * into the controls. The constructor starts the read with the page and buttons disabled, and
 * AbilitoPagina, AbilitoScritture and AbilitoEsci open them afterwards. The poll and the reset
 * write start only while StatoComandi is StatoLibero, so they cannot cut into a running exchange.
 */
#include "MessaP.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <BarraMin.h>
#include <CampoValore.h>
#include <Collegamento.h>
#include <ComboValore.h>
#include <ControlliMessaP.h>
#include <Facce.h>
#include <Finestre.h>
#include <GrigliaMappa.h>
#include <Grafica.h>
#include <Legami.h>
#include <Numeri.h>
#include <PagineImposta.h>
#include <OrdineInvio.h>
#include <PaginaTaratura.h>
#include <PannelloSoglie.h>
#include <StatiComandi.h>
#include <Trame.h>
#include <Valori.h>

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int Px(double twips)
{
    return platform::TwipsPixel(twips, 96);
}

RifParametro R(SerieParametro s, int i, int j = 0)
{
    return {s, i, j};
}

}  // namespace

MessaP::MessaP(Applicazione& app, Collegamento& link, QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                            | Qt::WindowSystemMenuHint),
      app_(app),
      link_(link),
      pagina_(app.PaginaCorrente),
      segnalazione_(new QLabel(this))
{
    setObjectName(QStringLiteral("MessaP"));
    setWindowTitle(QStringLiteral("Messa a punto"));
    SfondoBianco(this);

    // The buttons are made before the page because the page's options below hand it applicaR_ and
    // applica_[0].
    applica_[0] = CreoTasto(app_, this, QStringLiteral("Applica0"), QStringLiteral("F1"), 133);
    applica_[1] = CreoTasto(app_, this, QStringLiteral("Applica1"), QStringLiteral("F2"), 135);
    inMemor_ = CreoTasto(app_, this, QStringLiteral("InMemor"), QStringLiteral("F5"), 137);
    esci_ = CreoTasto(app_, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);
    // Page 0 alone gets this button; code shared by the pages tests applicaR_ before using it.
    if (pagina_ == 0) {
        applicaR_ = CreoTasto(app_, this, QStringLiteral("ApplicaR"), QStringLiteral("F8"), 141);
        connect(applicaR_, &QPushButton::clicked, this, &MessaP::ApplicaR_Click);
        applicaR_->setEnabled(false);
    }

    OpzioniPagina opzioni;
    opzioni.pagina = pagina_;
    // A pointer to the link's own table, not a copy, so the page sees the values that later reads
    // put there.
    opzioni.tabelle = &link_.TabelleOn;
    opzioni.iniziale = true;
    opzioni.tipoCentralina = link_.TipoCentralina;
    opzioni.identificativo = link_.IdentificativoPresente;
    opzioni.rzt = app_.VersioneRZT;
    opzioni.solaLettura = SolaLettura();
    opzioni.griglieBloccate = SolaLettura();
    opzioni.autoTPS = AutoTPS();
    opzioni.ospite = this;
    opzioni.applicaR = applicaR_;
    opzioni.fine = applica_[0];
    mp1_ = new PaginaTaratura(app_, opzioni, this);
    mp1_->setObjectName(QStringLiteral("MP1_%1").arg(pagina_));

    segnalazione_->setObjectName(QStringLiteral("Segnalazione"));
    segnalazione_->setAlignment(Qt::AlignCenter);
    segnalazione_->setWordWrap(true);
    segnalazione_->setMinimumHeight(Px(400));
    segnalazione_->setStyleSheet(QStringLiteral("background-color: white; color: red; font-weight: bold;"));

    // Esci starts disabled as well: closeEvent looks at that to pass over the exit check until
    // AbilitoEsci is called.
    for (QPushButton* b : {applica_[0], applica_[1], inMemor_, esci_})
        b->setEnabled(false);
    connect(applica_[0], &QPushButton::clicked, this, [this] { Applica_Click(0); });
    connect(applica_[1], &QPushButton::clicked, this, [this] { Applica_Click(1); });
    connect(inMemor_, &QPushButton::clicked, this, &MessaP::InMemor_Click);
    connect(esci_, &QPushButton::clicked, this, [this] {
        // A poll's replies are still due: leaving waits for them.
        if (ScambioInCorso())
            return;
        // True means that the window must not be closed here: the user chose to stay, it is closed
        // already, or a restore of the stored values has just been started and has to finish
        // first. False lets it close now.
        if (!VerificoUscita())
            done(QDialog::Accepted);
    });

    auto* tasti = new QHBoxLayout;
    tasti->addWidget(applica_[0]);
    tasti->addWidget(applica_[1]);
    tasti->addWidget(inMemor_);
    tasti->addStretch(1);
    tasti->addWidget(esci_);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(mp1_);
    colonna->addStretch(1);
    colonna->addWidget(segnalazione_);
    colonna->addLayout(tasti);
    // Ties the window to the size its contents ask for, so it follows controls that appear or
    // vanish and the user cannot resize it.
    colonna->setSizeConstraint(QLayout::SetFixedSize);

    // The window's buttons close the open map grids when they get the focus.
    for (QPushButton* b : {applica_[0], applica_[1], inMemor_, esci_})
        b->installEventFilter(this);

    new AnteprimaTasti(this, [this](QKeyEvent* k) {
        return PremoConTasto(k, Qt::Key_F1, applica_[0]) || PremoConTasto(k, Qt::Key_F2, applica_[1])
               || PremoConTasto(k, Qt::Key_F5, inMemor_)
               || (applicaR_ && PremoConTasto(k, Qt::Key_F8, applicaR_)) || PremoConTasto(k, Qt::Key_Escape, esci_);
    });

    // Sets the pace of three seconds without starting the timer; AvvioLeggoTPS does that.
    leggoTPS_.setInterval(3000);
    connect(&leggoTPS_, &QTimer::timeout, this, &MessaP::LeggoTPS_Timer);

    mp1_->setEnabled(false);
    // Comes last because the read reports into the page, the buttons and the message label, which
    // must exist by then.
    AvvioLettura();
}

MessaP::~MessaP() = default;

// ---- Controls of the page ---------------------------------------------------

QWidget* MessaP::MP1() const { return mp1_; }
// A parameter may lack one of these controls, so code that takes an arbitrary `rif` tests the
// pointer, as MostroIniziale and MostroVivo do.
CampoValore* MessaP::Campo(RifParametro rif) const { return mp1_->Campo(rif); }
ComboValore* MessaP::Combo(RifParametro rif) const { return mp1_->Combo(rif); }
QLabel* MessaP::Iniziale(RifParametro rif) const { return mp1_->Iniziale(rif); }
QLabel* MessaP::Vis(RifParametro rif) const { return mp1_->Vis(rif); }
BarraMin* MessaP::Barra() const { return mp1_->Barra(); }
GrigliaMappa* MessaP::Griglia(Griglie g) const { return mp1_->Griglia(g); }
PannelloSoglie* MessaP::BLam() const { return mp1_->BLam(); }
PannelloSoglie* MessaP::BLamDef() const { return mp1_->BLamDef(); }
QPushButton* MessaP::TastoMappa(const QString& nome) const { return mp1_->TastoMappa(nome); }
QLabel* MessaP::Didascalia(int lab) const { return mp1_->Didascalia(lab); }
QLabel* MessaP::LamDef(int i) const { return mp1_->LamDef(i); }
QLabel* MessaP::Intestazione(int colonna) const { return mp1_->Intestazione(colonna); }

// ---- State ------------------------------------------------------------------------

bool MessaP::SolaLettura() const
{
    // Worked out at each call from the link's current ECU type, whereas the page keeps the answer
    // it was given in its options at construction.
    return link_.TipoCentralina == 2 || app_.VersioneKepa;
}

bool MessaP::AutoTPS() const
{
    // The text is compared as a number: "48" gives false and any other number true.
    return platform::Val(link_.TabelleOn.ConfTPS[1].ValoreAttuale) != 48;
}

bool MessaP::ScambioInCorso() const
{
    // An exchange owned by another window does not count, so it does not hold this one open.
    return link_.StatoComandi != StatoLibero && link_.Proprietaria() == static_cast<const FinestraScambio*>(this);
}

QString MessaP::TestoVoce(const ComboValore* combo, const QString& valore) const
{
    // With three entries "2" gives the third one's text, while "-1" and "3" fall outside and give
    // an empty string.
    const int i = int(platform::Val(valore));
    return combo && i >= 0 && i < combo->count() ? combo->itemText(i) : QString();
}

// ---- The page read and the poll -------------------------------------------------

void MessaP::AvvioLettura()
{
    const ContestoPagina contesto{pagina_, link_.TipoCentralina, app_.VersioneRZT};
    // Values of an earlier read are wiped first, so a parameter whose reply does not arrive shows
    // as blank and not as an old value. Combos get -1, which TestoVoce turns into empty text; the
    // Lambda series is exempt and gets blanks even for its combos.
    for (RifParametro rif : RecordPagina(pagina_)) {
        DescrParametro& p = Parametro(link_.TabelleOn, rif);
        const QString vuoto = RecordCombo(rif) && !(rif.serie == SerieParametro::Lambda)
                                  ? QStringLiteral("      -1")
                                  : QString(LunghezzaValore, u' ');
        p.ValoreEE = p.ValoreRAM = vuoto;
        // The raw values go together with the texts; left alone, they would still describe the
        // earlier read.
        p.GrezzoEE.reset();
        p.GrezzoRAM.reset();
    }
    Collegamento::OpzioniInvio opzioni;
    opzioni.AzzeroIndice = true;
    // The window is locked only if the exchange really started.
    if (link_.AvvioScambio(StatoCaricoMessaP, CodaLettura(VociPagina(contesto), link_.TabelleOn), this, opzioni)) {
        mp1_->setEnabled(false);
        Abilito(false);
    }
}

void MessaP::LeggoTPS_Timer()
{
    // A tick that meets a running exchange is dropped, not queued; the timer repeats, so the next
    // one tries again three seconds later.
    if (link_.StatoComandi != StatoLibero)
        return;
    const ComboValore* pcFunz = Combo(R(SerieParametro::PienoCarico, 1));
    // The third argument is true when the PienoCarico 1 combo stands at entry 1; a page without
    // that combo counts as false.
    const QList<VocePoll> voci = VociPoll(pagina_, AutoTPS(), pcFunz && pcFunz->currentIndex() == 1, SolaLettura());
    Collegamento::OpzioniInvio opzioni;
    opzioni.AzzeroIndice = true;
    link_.AvvioScambio(StatoAggiornoMessaP, CodaPoll(voci, link_.TabelleOn), this, opzioni);
}

// ---- What the link tells -----------------------------------------------------------

void MessaP::Segnalazione(const QString& testo)
{
    segnalazione_->setText(testo);
}

void MessaP::Abilito(bool abilitata)
{
    AbilitoFinestra(this, abilitata);
}

void MessaP::AbilitoEsci()
{
    // Kept apart from AbilitoScritture, so leaving can be allowed while writing is not. Once it is
    // enabled, closeEvent runs the exit check.
    esci_->setEnabled(true);
}

void MessaP::AbilitoPagina()
{
    mp1_->setEnabled(true);
}

void MessaP::FermoLeggoTPS()
{
    leggoTPS_.stop();
}

void MessaP::AvvioLeggoTPS()
{
    leggoTPS_.start();
}

void MessaP::AbilitoScritture(bool scritture, bool applicaR)
{
    applica_[0]->setEnabled(scritture);
    applica_[1]->setEnabled(scritture);
    inMemor_->setEnabled(scritture);
    // The flag can only switch the button on: false leaves it as it was.
    if (applicaR_ && applicaR)
        applicaR_->setEnabled(true);
    // The read is over: the work begins at the page's first field.
    if (QWidget* primo = OrdineInvio::Primo(mp1_))
        primo->setFocus(Qt::OtherFocusReason);
}

void MessaP::MostroIniziale(RifParametro rif)
{
    const DescrParametro& p = Parametro(link_.TabelleOn, rif);
    const int v = int(platform::Val(p.ValoreEE));
    auto griglia = [this](Griglie g) { return mp1_->Griglia(g); };
    switch (rif.serie) {
    case SerieParametro::MappaPC:
        // Column 0 is common to both default grids and is written to each. With `j` 1 the value
        // goes to column 1 of GiriTPSDef, with any other `j` to column 1 of GiriSTEPDef.
        if (rif.j == 0) {
            griglia(Griglie::GiriTPSDef)->ImpostoTesto(rif.i, 0, p.ValoreEE);
            griglia(Griglie::GiriSTEPDef)->ImpostoTesto(rif.i, 0, p.ValoreEE);
        } else {
            griglia(rif.j == 1 ? Griglie::GiriTPSDef : Griglie::GiriSTEPDef)->ImpostoTesto(rif.i, 1, p.ValoreEE);
        }
        return;
    case SerieParametro::MappaPompata:
        griglia(Griglie::GiriTPSDef)->ImpostoTesto(rif.i, rif.j, p.ValoreEE);
        return;
    default:
        break;
    }
    QLabel* iniziale = Iniziale(rif);
    // Without a label for the initial value, the visibility changes further down are skipped too.
    if (!iniziale)
        return;
    ComboValore* combo = Combo(rif);
    // For a combo the stored value is an entry number, so the entry's text is shown in its place.
    iniziale->setText(combo ? TestoVoce(combo, p.ValoreEE) : p.ValoreEE);
    auto mostro = [](QWidget* w, bool si) {
        if (w) {
            w->setVisible(si);
            w->setEnabled(si);
        }
    };
    // Entry 1 swaps the two single labels for the button that opens the threshold panel, and any
    // other entry swaps them back; ScelgoMAP is then set to the same entry.
    if (rif.serie == SerieParametro::Lambda && rif.i == 5) {
        mostro(LamDef(0), v != 1);
        mostro(LamDef(1), v != 1);
        mostro(TastoMappa(QStringLiteral("SoglieLamDef")), v == 1);
        mp1_->ScelgoMAP()->Scelgo(v);
    } else if (rif.serie == SerieParametro::PienoCarico && rif.i <= 1) {
        // Parameter 0 governs labels 2 and 3 and the button GiriDef; parameter 1 governs labels 4
        // and 5 and MotorDef.
        const int a = rif.i == 0 ? 2 : 4;
        mostro(Iniziale(R(SerieParametro::PienoCarico, a)), v != 1);
        mostro(Iniziale(R(SerieParametro::PienoCarico, a + 1)), v != 1);
        mostro(TastoMappa(rif.i == 0 ? QStringLiteral("GiriDef") : QStringLiteral("MotorDef")), v == 1);
    }
}

void MessaP::MostroModifica(RifParametro rif)
{
    const DescrParametro& p = Parametro(link_.TabelleOn, rif);
    mp1_->MostroValore(rif);
    // Lambda 4 is shown in two more labels: LamDef(4) holds its ValoreEE and LamDef(5) its
    // ValoreRAM.
    if (rif.serie == SerieParametro::Lambda && rif.i == 4) {
        LamDef(4)->setText(p.ValoreEE);
        LamDef(5)->setText(p.ValoreRAM);
    }
    mp1_->AggiornoSuggerimenti();
}

void MessaP::MostroVivo(RifParametro rif)
{
    const DescrParametro& p = Parametro(link_.TabelleOn, rif);
    // `rif.j` is not looked at here: a live map value goes to column 1 of the STEP grids, so the
    // caller must pass cells of that column.
    if (rif.serie == SerieParametro::MappaPC) {
        Griglia(Griglie::GiriSTEP)->ImpostoTesto(rif.i, 1, p.ValoreRAM);
        Griglia(Griglie::GiriSTEPDef)->ImpostoTesto(rif.i, 1, p.ValoreEE);
        return;
    }
    // Whatever its index, a live Lambda value lands in labels 4 and 5, the pair that
    // MostroModifica fills for Lambda 4.
    if (rif.serie == SerieParametro::Lambda) {
        LamDef(5)->setText(p.ValoreRAM);
        LamDef(4)->setText(p.ValoreEE);
        return;
    }
    if (QLabel* vis = Vis(rif))
        vis->setText(p.ValoreRAM);
    if (QLabel* iniziale = Iniziale(rif))
        iniziale->setText(p.ValoreEE);
}

// ---- Keys and closing ---------------------------------------------------------------

void MessaP::closeEvent(QCloseEvent* evento)
{
    // Only the close box and the system menu come here: the code closes
    // with done(). While an exchange of this window runs (the read, a poll,
    // a write) the close is refused: its replies are still due.
    if (ScambioInCorso() || (esci_->isEnabled() && VerificoUscita())) {
        // The running exchange is tested first, so no question opens while replies are due. With
        // Esci still disabled and no exchange, the exit check is skipped and the window closes.
        evento->ignore();
        return;
    }
    leggoTPS_.stop();
    QDialog::closeEvent(evento);
}

void MessaP::keyPressEvent(QKeyEvent* evento)
{
    // Esc is the Esci button's, never the dialog's own reject.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool MessaP::eventFilter(QObject* oggetto, QEvent* evento)
{
    // This only listens: the event goes on to the base class, so the button takes the focus as
    // usual.
    if (evento->type() == QEvent::FocusIn)
        mp1_->ChiudoGriglie();
    return QDialog::eventFilter(oggetto, evento);
}

// ---- Checks and writes -----------------------------------------------------------

bool MessaP::ControlloPagina()
{
    // Cleared first, so an old error does not stay on show after a check that passes.
    segnalazione_->clear();
    ContestoControllo c;
    c.tabelle = &link_.TabelleOn;
    // The check reads what the fields hold now, which may not have been written to the table yet.
    c.valore = [this](RifParametro rif) { return mp1_->ValoreCampo(rif); };
    c.tipoCentralina = link_.TipoCentralina;
    c.autoTPS = AutoTPS();
    c.rzt = app_.VersioneRZT;
    c.tipoControllo = mp1_->ScelgoMAP() ? mp1_->ScelgoMAP()->currentIndex() : 0;
    // The leading colons pick the free function; without them the name would mean this method,
    // which takes no arguments.
    const EsitoControllo esito = ::ControlloPagina(pagina_, c);
    if (esito.Valido())
        return true;
    segnalazione_->setText(app_.Testo(esito.messaggio));
    // Each field in error is marked, and the flag is true for the first alone.
    for (int i = 0; i < esito.errori.size(); ++i)
        mp1_->MostroErrore(esito.errori[i], i == 0);
    return false;
}

void MessaP::ColoroIntestazioni(int rossa)
{
    // With `rossa` 1 the second heading turns red and the first goes back to white, so one of the
    // two is red at a time.
    for (int i = 0; i < 2; ++i)
        Intestazione(i)->setStyleSheet(i == rossa ? QStringLiteral("background-color: #FF0000; color: black;")
                                                      : QStringLiteral("background-color: white; color: black;"));
}

void MessaP::AllineoSoglie()
{
    // A D_OEM keeps its standard thresholds and its map alike.
    PannelloSoglie* bLam_ = BLam();
    ComboValore* scelgoMAP_ = mp1_->ScelgoMAP();
    // Also shields the lines below, which use the combo without a null test.
    if (pagina_ != 0 || link_.TipoCentralina != 1 || !bLam_)
        return;
    // The chosen entry decides the direction. Entry 1 copies cell 0 of the map into the two single
    // thresholds; entry 0 spreads the two thresholds over all the cells; any other entry changes
    // nothing. Applica_Click(0) and InMemor_Click call this before their page check, so the check
    // and the write see the aligned values.
    if (scelgoMAP_->currentIndex() == 1) {
        Campo({SerieParametro::Lambda, 0, 0})->setText(bLam_->Inf(0)->text());
        Campo({SerieParametro::Lambda, 1, 0})->setText(bLam_->Sup(0)->text());
    } else if (scelgoMAP_->currentIndex() == 0) {
        for (int k = 0; k < PannelloSoglie::Celle; ++k) {
            bLam_->Inf(k)->setText(Campo({SerieParametro::Lambda, 0, 0})->text());
            bLam_->Sup(k)->setText(Campo({SerieParametro::Lambda, 1, 0})->text());
        }
    }
}

void MessaP::ApplicaR_Click()
{
    mp1_->ChiudoPannelli();
    if (link_.StatoComandi != StatoLibero)
        return;
    CampoValore* campo = Campo({SerieParametro::Lambda, 4, 0});
    const DescrParametro& reset = link_.TabelleOn.Lambda[4];
    const double v = campo->Valore();
    // Both limits are themselves allowed; a value outside them is reported and nothing is sent.
    if (v < reset.LimiteInf || v > reset.LimiteSup) {
        segnalazione_->setText(app_.Testo(451));
        OrdineInvio::Sposto(campo);
        return;
    }
    segnalazione_->clear();
    leggoTPS_.stop();
    // The frame carries the RAM address alone, with the value in hexadecimal at the parameter's
    // own byte width.
    const QByteArray trama = trame::ScritturaHex('W', reset.IndirizzoRAM, HexScrittura(v, reset.NumByte));
    // The window is disabled only when the exchange has started; otherwise it stays usable.
    if (link_.AvvioScambio(StatoApplicaReset, trama, this))
        Abilito(false);
}

void MessaP::ApplicatoReset()
{
    // Painted once the ECU has acknowledged the write.
    ColoroIntestazioni(0);
    const DescrParametro& reset = link_.TabelleOn.Lambda[4];
    CampoValore* campo = Campo({SerieParametro::Lambda, 4, 0});
    // The field takes the table's text rather than what was typed, so it and LamDef(5) show the
    // same value.
    campo->setText(reset.ValoreRAM);
    campo->Imbianco();
    LamDef(4)->setText(reset.ValoreEE);
    LamDef(5)->setText(reset.ValoreRAM);
}
