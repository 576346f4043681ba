/*
 * Edits one settings page of the connected ECU and sends it back through the link. The constructor
 * builds the controls disabled and starts the load; records are then shown by MostroRecord, and
 * FineLettura opens the window for work. Applica_Click and InMemor_Click start the writes, and
 * CtrlUscita compares the controls with the link's records before closing. Control k stands for
 * record k throughout, and pages 1 and 3 add parts fed by live readings.
 */
#include "Imposta.h"

#include "ControlliImposta.h"
#include "Marcatori.h"
#include "Serbatoio.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <CampoValore.h>
#include <Collegamento.h>
#include <ComboValore.h>
#include <Facce.h>
#include <Finestre.h>
#include <Messaggio.h>
#include <OrdineInvio.h>
#include <PagineImposta.h>
#include <PaginaImpostazioni.h>
#include <Valori.h>

#include <Avvisi.h>
#include <Numeri.h>

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

int px(double twips)
{
    return PixelDaTwips(twips);
}

QRect Rettangolo(int x, int y, int larghezza, int altezza)
{
    return {px(x), px(y), px(larghezza), px(altezza)};
}

}  // namespace

// The remembered page is clamped to 0 to 6 before anything uses it, so a stored 9 opens page 6 and
// a negative one page 0.
Imposta::Imposta(Applicazione& app, Collegamento& collegamento, QWidget* genitore)
    : QDialog(genitore), app_(app), link_(collegamento), pagina_(qBound(0, app.PaginaCorrente, 6))
{
    setObjectName(QStringLiteral("Imposta"));
    SenzaRiduzione(this);
    SfondoBianco(this);
    // A locked page shows its values without letting them be edited, and CtrlUscita then closes it
    // without comparing anything.
    bloccata_ = link_.TipoCentralina == 2 || app_.VersioneKepa;
    tpsVivo_ = link_.TpsVivo();

    // Faces first, then the page; everything waits for the read.
    applica_[0] = CreoTasto(app_, this, QStringLiteral("Applica0"), QStringLiteral("F1"), 117);
    applica_[1] = CreoTasto(app_, this, QStringLiteral("Applica1"), QStringLiteral("F2"), 109);
    inMemor_ = CreoTasto(app_, this, QStringLiteral("InMemor"), QStringLiteral("F3"), 111);
    esci_ = CreoTasto(app_, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);
    const std::array<int, 4> sinistra{120, 1560, 3000, 4440};
    const std::array<QPushButton*, 4> tasti{applica_[0], applica_[1], inMemor_, esci_};
    for (size_t i = 0; i < tasti.size(); ++i) {
        tasti[i]->setGeometry(Rettangolo(sinistra[i], 5640, 1335, 615));
        // The buttons stay off until FineLettura, so nothing can be written from controls that the
        // load has not filled yet.
        tasti[i]->setEnabled(false);
    }
    connect(applica_[0], &QPushButton::clicked, this, [this] { Applica_Click(0); });
    connect(applica_[1], &QPushButton::clicked, this, [this] { Applica_Click(1); });
    connect(inMemor_, &QPushButton::clicked, this, &Imposta::InMemor_Click);
    connect(esci_, &QPushButton::clicked, this, [this] { CtrlUscita(); });

    segnalazione_ = new QLabel(this);
    segnalazione_->setObjectName(QStringLiteral("Segnalazione"));
    segnalazione_->setGeometry(Rettangolo(120, 5040, 5775, 375));
    segnalazione_->setAlignment(Qt::AlignCenter);
    segnalazione_->setWordWrap(true);
    segnalazione_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    // Created stopped; FineLettura starts it when the TPS reading is live, and it then refreshes
    // four times a second.
    timerTPS_ = new QTimer(this);
    timerTPS_->setInterval(250);
    connect(timerTPS_, &QTimer::timeout, this, &Imposta::TimerTPS_Timer);

    OpzioniImpostazioni o;
    o.pagina = pagina_;
    o.tabelle = &link_.TabelleOn;
    o.inLinea = true;
    // The page is given the first button, one reason why the buttons are created before it.
    o.fine = applica_[0];
    pagina0_ = new PaginaImpostazioni(app_, o, this);
    pagina0_->setGeometry(Rettangolo(360, 120, PaginaImpostazioni::Larghezza, PaginaImpostazioni::Altezza));
    SfondoBianco(pagina0_);
    if (pagina_ == 1)
        PartiTPS();
    else if (pagina_ == 3)
        PartiSerbatoio();
    else if (pagina_ == 6)
        pagina0_->ImpostoVociFattore(link_.ListaFattoreOn());
    // The sibling family has no relay.
    if (pagina_ == 2 && link_.CentralinaGemella == 1)
        pagina0_->ImpostoGemella(true);
    // Must follow PartiSerbatoio: the lock also covers the marker indicator and the acquire
    // buttons, and run earlier it would find none of them to disable.
    if (bloccata_)
        BloccoPagina();
    pagina0_->setEnabled(false);

    // The window's keys reach it before its controls.
    tasti_ = new AnteprimaTasti(this, [this](QKeyEvent* t) {
        return PremoConTasto(t, Qt::Key_F1, applica_[0]) || PremoConTasto(t, Qt::Key_F2, applica_[1])
               || PremoConTasto(t, Qt::Key_F5, inMemor_) || PremoConTasto(t, Qt::Key_Escape, esci_);
    });
    // The design height leaves the bottom of the buttons under the border.
    DimensionoCentrato(this, 5985, 6435 + 330);

    // The last step, because the load reports back through methods that use the page, the labels
    // and the timer made above.
    if (link_.AvvioCaricoImposta(this, pagina_))
        Abilito(false);
}

Imposta::~Imposta() = default;

// ---- The page's live parts --------------------------------------------------

void Imposta::PartiTPS()
{
    ComboValore* adatta = Lista(1);
    adatta->setEnabled(link_.IdentificativoPresente);

    boxTPS_ = new QGroupBox(pagina0_);
    boxTPS_->setObjectName(QStringLiteral("BoxTPS"));
    boxTPS_->setGeometry(Rettangolo(120, 2040, 4935, 2520));
    auto* didascalia = new QLabel(app_.Testo(352), boxTPS_);
    didascalia->setObjectName(QStringLiteral("LabMP21"));
    didascalia->setGeometry(Rettangolo(120, 420, 2520, 375));
    didascalia->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tpsVis_ = new QLabel(boxTPS_);
    tpsVis_->setObjectName(QStringLiteral("TpsVis"));
    tpsVis_->setGeometry(Rettangolo(2760, 420, 1200, 375));
    tpsVis_->setAlignment(Qt::AlignCenter);
    tpsVis_->setFrameShape(QFrame::Box);
    tpsVis_->setStyleSheet(QStringLiteral("background: black; color: #00FF00; font-weight: bold;"));
    memorTPS_ = new QPushButton(boxTPS_);
    memorTPS_->setObjectName(QStringLiteral("MemorTPS"));
    MettoFacce(app_, memorTPS_, 157);
    memorTPS_->setAutoDefault(false);
    memorTPS_->setGeometry(Rettangolo(1800, 1020, 1335, 615));
    connect(memorTPS_, &QPushButton::clicked, this, &Imposta::MemorTPS_Click);
    segnalazione1_ = new QLabel(boxTPS_);
    segnalazione1_->setObjectName(QStringLiteral("Segnalazione1"));
    segnalazione1_->setGeometry(Rettangolo(120, 1800, 4695, 600));
    segnalazione1_->setAlignment(Qt::AlignCenter);
    segnalazione1_->setWordWrap(true);
    segnalazione1_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // The box is built even without a live reading and then hidden, so later code can use its
    // labels on page 1 without testing for them.
    boxTPS_->setVisible(tpsVivo_);
    memorTPS_->setEnabled(tpsVivo_);
    // Passes a function rather than the button, so its enabled state is looked up when the focus
    // has to move, not now. A null result means there is no button to go to.
    pagina0_->ImpostoDopoAdatta([this]() -> QWidget* { return memorTPS_->isEnabled() ? memorTPS_ : nullptr; });
}

void Imposta::PartiSerbatoio()
{
    for (int i = 0; i < 2; ++i) {
        acquisisci_[size_t(i)] = new QPushButton(app_.Testo(446 + i), pagina0_);
        acquisisci_[size_t(i)]->setObjectName(QStringLiteral("Acquisisci%1").arg(i));
        acquisisci_[size_t(i)]->setGeometry(Rettangolo(2580, 360 + i * 600, 960, 315 + 30));
        acquisisci_[size_t(i)]->setAutoDefault(false);
        connect(acquisisci_[size_t(i)], &QPushButton::clicked, this, [this, i] { Acquisisci_Click(i); });
    }
    indicatore_ = new IndicatoreSerbatoio(pagina0_);
    connect(indicatore_, &IndicatoreSerbatoio::Trascinato, this, &Imposta::TrascinoLivello);
    // The first two records have no marker: record 2 moves marker 0 and record 6 moves marker 4.
    connect(pagina0_, &PaginaImpostazioni::LivelloMostrato, this,
            [this](int i, double livello) { indicatore_->Posiziono(i - 2, PosizioneLivello(float(livello))); });
}

void Imposta::BloccoPagina()
{
    pagina0_->ImpostoBloccata(true);
    // The indicator and the acquire buttons are made on page 3 alone, hence the null tests here
    // and in the loop below.
    if (indicatore_)
        indicatore_->AbilitoMarcatori(false);
    for (QPushButton* a : acquisisci_)
        if (a)
            a->setEnabled(false);
}

// ---- Controls ---------------------------------------------------------------

QWidget* Imposta::MP1() const
{
    return pagina0_;
}

QWidget* Imposta::Controllo(int k) const
{
    return pagina0_->Controllo(k);
}

CampoValore* Imposta::Campo(int k) const
{
    return pagina0_->Campo(k);
}

ComboValore* Imposta::Lista(int k) const
{
    return pagina0_->Lista(k);
}

QLabel* Imposta::LabMP(int i) const
{
    // Caption 21 belongs to the live TPS box and not to the page, so it is found by its object
    // name; renaming it in PartiTPS would break this lookup.
    if (i == 21 && boxTPS_)
        return boxTPS_->findChild<QLabel*>(QStringLiteral("LabMP21"));
    return pagina0_->Didascalia(i);
}

const QString& Imposta::ValoreSerbPrec() const
{
    return pagina0_->ValoreSerbPrec();
}

// Gives a control's value in the form the records use. A list yields its position, but the second
// list of page 1 yields position + 48: position 1 gives 49. MostroRecord takes off the same 48,
// and the two must change together, or an untouched page would look modified to CtrlUscita.
double Imposta::ValoreControllo(int k) const
{
    if (CampoValore* c = Campo(k))
        return c->Valore();
    if (ComboValore* l = Lista(k))
        return l->currentIndex() + (pagina_ == 1 && k == 1 ? 48 : 0);
    return 0;
}

QStringList Imposta::Mostrati() const
{
    QStringList m;
    for (int k = 0; k < pagina0_->NumeroControlli(); ++k) {
        // Number boxes give their text exactly as typed, lists their record value as a number; the
        // order is that of the records.
        if (CampoValore* c = Campo(k))
            m << c->text();
        else
            m << QString::number(ValoreControllo(k));
    }
    return m;
}

// ---- What the link writes -------------------------------------------------

void Imposta::Segnalazione(const QString& testo)
{
    segnalazione_->setText(testo);
}

void Imposta::Abilito(bool abilitata)
{
    AbilitoFinestra(this, abilitata);
}

void Imposta::AbilitoEsci()
{
    esci_->setEnabled(true);
}

void Imposta::MostroRecord(int k)
{
    const auto record = RecordPagina(link_.TabelleOn, pagina_);
    // A record number outside the page is ignored, so the lookup below stays within bounds.
    if (k < 0 || k >= int(record.size()))
        return;
    const QString& attuale = record[size_t(k)]->ValoreAttuale;
    const double v = platform::Val(attuale);
    if (CampoValore* c = Campo(k)) {
        c->setText(attuale);
        // Setting the text and moving the marker are separate steps; both are needed for the tank
        // drawing to agree with the box.
        if (pagina_ == 3 && k >= 2)
            indicatore_->Posiziono(k - 2, PosizioneLivello(float(v)));
    } else if (ComboValore* l = Lista(k)) {
        // A stored 49 on page 1 selects position 1, the reverse of ValoreControllo.
        l->Scelgo(int(v) - (pagina_ == 1 && k == 1 ? 48 : 0));
        // The relay shows or hides the duty cycle also on a locked page.
        if (pagina_ == 2 && k == 0 && link_.CentralinaGemella != 1)
            pagina0_->ImpostoRele(l->currentIndex());
    }
}

void Imposta::SegnoScritto(int k)
{
    if (CampoValore* c = Campo(k))
        c->Imbianco();
    else if (ComboValore* l = Lista(k))
        l->Imbianco();
}

// Ends the load. The page and the exit button are opened in any case, while the three writing
// buttons follow `scrittura`: without it the values can be viewed and the window left, but not
// written.
void Imposta::FineLettura(bool scrittura, bool tpsVivo)
{
    pagina0_->setEnabled(true);
    esci_->setEnabled(true);
    for (QPushButton* t : {applica_[0], applica_[1], inMemor_})
        t->setEnabled(scrittura);
    if (tpsVivo)
        timerTPS_->start();
    // The window is usable from here (the link enables it next), and the
    // work begins at the page's first field.
    setEnabled(true);
    // Has to follow setEnabled(true), since Qt gives no focus to a widget inside a disabled
    // window.
    if (QWidget* primo = OrdineInvio::Primo(pagina0_))
        primo->setFocus(Qt::OtherFocusReason);
}

void Imposta::SegnalazioneTPS(const QString& testo)
{
    if (segnalazione1_)
        segnalazione1_->setText(testo);
}

void Imposta::TimerTPS_Timer()
{
    // Copies the link's latest reading into the label, and MemorTPS_Click later takes its value
    // from that label: what is captured is the number the user saw.
    if (pagina_ == 1 && tpsVivo_ && tpsVis_)
        tpsVis_->setText(link_.DatiAttuali[0].ValoreUC[2]);
}

// ---- Buttons ------------------------------------------------------------------

void Imposta::Applica_Click(int indice)
{
    segnalazione_->clear();
    // Button 0 writes the page's own values and tests them first. Button 1 writes from the initial
    // values, so what the controls hold is not tested.
    if (indice == 0) {
        ValoriPagina valori;
        for (int k = 0; k < pagina0_->NumeroControlli(); ++k)
            valori.push_back(ValoreControllo(k));
        // The count matters to page 1, where the first control is a list. On a page whose first
        // control is a number box Lista(0) is null, and the 2 passed instead goes unused.
        const int vociTPS = Lista(0) ? Lista(0)->count() : 2;
        const EsitoImposta esito = CtrlPagina(pagina_, link_.TabelleOn, valori, link_.CentralinaGemella == 1, vociTPS);
        if (!esito.Valido()) {
            // A hidden box (the duty cycle under "NC1/NC2") cannot take the
            // focus: the message alone tells.
            if (QWidget* w = Controllo(esito.Campo); w && w->isVisible() && w->isEnabled())
                w->setFocus(Qt::OtherFocusReason);
            segnalazione_->setText(app_.Testo(esito.Stringa));
            return;
        }
    }
    const auto origine = indice == 0 ? OrigineScrittura::Pagina : OrigineScrittura::Iniziali;
    // The window is disabled just when the write has really started; if the link declines, it
    // stays usable.
    if (link_.AvvioScritturaImposta(this, pagina_, origine, Mostrati()))
        Abilito(false);
}

void Imposta::InMemor_Click()
{
    // A 513 left from an earlier write must not stand for this one.
    segnalazione_->clear();
    if (link_.AvvioScritturaImposta(this, pagina_, OrigineScrittura::Default))
        Abilito(false);
}

// Returns true when the window stays open and false when it has been closed, which is the sense
// closeEvent needs to refuse the event.
bool Imposta::CtrlUscita()
{
    if (!bloccata_) {
        const auto record = RecordPagina(link_.TabelleOn, pagina_);
        bool diverso = false;
        for (int k = 0; k < int(record.size()) && !diverso; ++k) {
            // For the main family with the relay away from position 0 the duty cycle is hidden and
            // not written, so a difference in it must not raise the question.
            if (pagina_ == 2 && k == 1 && link_.CentralinaGemella != 1 && ValoreControllo(0) != 0)
                continue;
            // Compared as numbers, so another spelling of the same value is not a change. The loop
            // stops at the first difference.
            diverso = platform::Val(record[size_t(k)]->ValoreAttuale) != ValoreControllo(k);
        }
        if (diverso) {
            platform::Beep();
            // Any answer other than 6 keeps the window open, with the edits still in the controls.
            if (MostroMessaggio(app_, this, app_.Testo(512), 36, app_.Testo(170), 4) != 6)
                return true;
        }
    }
    // Set before done(), so that a close event arriving from here on passes straight through
    // closeEvent instead of asking again.
    chiusa_ = true;
    done(QDialog::Accepted);
    return false;
}

void Imposta::reject()
{
    // Esc is the window's key for `Esci`; nothing else closes it.
}

void Imposta::closeEvent(QCloseEvent* evento)
{
    // The close box asks as `Esci` does, and never while an exchange runs.
    if (chiusa_) {
        QDialog::closeEvent(evento);
        return;
    }
    // The tests run left to right: a disabled window or exit button refuses the event without
    // asking. If CtrlUscita returns false it has already called done(), and the event is left
    // accepted.
    if (!isEnabled() || !esci_->isEnabled() || CtrlUscita())
        evento->ignore();
}

// ---- TPS minimum capture ---------------------------------------------------

void Imposta::MemorTPS_Click()
{
    segnalazione1_->clear();
    // Only a whole reading 0 to 255 is a reading.
    std::optional<int> lettura;
    const QString testo = tpsVis_->text().trimmed();
    bool numero = !testo.isEmpty();
    // isDigit() also accepts digits of other scripts, so the code is limited to ASCII as well. A
    // sign, a decimal point or a letter makes the reading unusable.
    for (QChar c : testo)
        numero = numero && c.isDigit() && c.unicode() < 128;
    // "255" is taken, while "300" leaves `lettura` empty.
    if (numero && testo.toInt() <= 255)
        lettura = testo.toInt();
    // An unusable reading still goes to the link, as an empty optional, so it cannot be mistaken
    // for a reading of 0.
    if (link_.AvvioMemorTPS(this, lettura))
        Abilito(false);
}

// ---- Tank page -------------------------------------------------------------

void Imposta::Acquisisci_Click(int i)
{
    // The live text is turned into a number and back into standard form, so the box receives it
    // written like the values set by dragging.
    pagina0_->AcquisiscoLivello(i, FormaStandard(platform::Val(link_.DatiAttuali[0].ValoreUC[3])));
}

// Follows a marker being dragged and keeps its box in step. Marker k belongs to control k + 2, so
// marker 0 drives control 2; a locked box leaves both untouched.
void Imposta::TrascinoLivello(int k, double x, double y)
{
    CampoValore* box = Campo(k + 2);
    if (!box || box->Bloccato() || !indicatore_)
        return;
    // With a negative x the marker and the text keep their state, and just the call to Segno below
    // is made.
    if (x >= 0) {
        // The first two levels are read from their boxes at each move, so edits not yet written
        // already count.
        const double pe = PosizioneLivello(float(Campo(0)->Valore()));
        const double pf = PosizioneLivello(float(Campo(1)->Valore()));
        indicatore_->Posiziono(k, TrascinoMarcatore(k, indicatore_->Top(k), y, indicatore_->Tops(), pe, pf));
        // The level comes from where the marker ended up, not from the raw y, so the box agrees
        // with the drawing even if the move was limited. The position is rounded before int(),
        // which alone would cut the fraction off.
        const auto top = platform::ArrotondoPari(indicatore_->Top(k));
        box->setText(FormaStandard(LivelloDaPosizione(int(top))));
    }
    box->Segno();
}
