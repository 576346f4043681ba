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

constexpr int NumeroDidascalie = 27;
constexpr int AltezzaCampo = 315;
constexpr int LarghezzaCampo = 1080;

int px(double twips)
{
    return PixelDaTwips(twips);
}

QRect Rettangolo(int x, int y, int larghezza, int altezza)
{
    return {px(x), px(y), px(larghezza), px(altezza)};
}

}  // namespace

Imposta::Imposta(Applicazione& app, Collegamento& collegamento, QWidget* genitore)
    : QDialog(genitore), app_(app), link_(collegamento), pagina_(qBound(0, app.PaginaCorrente, 6))
{
    setObjectName(QStringLiteral("Imposta"));
    SenzaRiduzione(this);
    SfondoBianco(this);
    etichette_.fill(nullptr, NumeroDidascalie);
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

    timerTPS_ = new QTimer(this);
    timerTPS_->setInterval(250);
    connect(timerTPS_, &QTimer::timeout, this, &Imposta::TimerTPS_Timer);

    pagina0_ = new QWidget(this);
    pagina0_->setObjectName(QStringLiteral("MP1_%1").arg(pagina_));
    pagina0_->setGeometry(Rettangolo(360, 120, 5175, 4815));
    SfondoBianco(pagina0_);
    CreoPagina();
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

    if (link_.AvvioCaricoImposta(this, pagina_))
        setEnabled(false);
}

Imposta::~Imposta() = default;

// ---- Building the page ----------------------------------------------------

QLabel* Imposta::Didascalia(QWidget* p, int indice, int stringa, int x, int y, int larghezza)
{
    // A caption too long for one line wraps upwards from the field's line.
    auto* l = new QLabel(app_.Testo(stringa).trimmed(), p);
    l->setObjectName(QStringLiteral("LabMP%1").arg(indice));
    l->setWordWrap(true);
    l->setGeometry(Rettangolo(x, y - 300, larghezza, AltezzaCampo + 300));
    l->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    etichette_[indice] = l;
    return l;
}

CampoValore* Imposta::CreoCampo(QWidget* p, int k, const QString& nome, int x, int y)
{
    auto* c = new CampoValore(p);
    c->setObjectName(nome);
    c->setGeometry(Rettangolo(x, y, LarghezzaCampo, AltezzaCampo));
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    DescrImpostazione* r = RecordPagina(link_.TabelleOn, pagina_)[size_t(k)];
    c->Lego(r, [r] { return r->ValoreAttuale; });
    if (controlli_.size() <= k)
        controlli_.resize(k + 1);
    controlli_[k] = c;
    return c;
}

ComboValore* Imposta::CreoLista(QWidget* p, int k, const QString& nome, int x, int y, int larghezza)
{
    auto* c = new ComboValore(p);
    c->setObjectName(nome);
    c->setGeometry(Rettangolo(x, y, larghezza, AltezzaCampo + 30));
    DescrImpostazione* r = RecordPagina(link_.TabelleOn, pagina_)[size_t(k)];
    c->Lego([r] { return r->ValoreAttuale; });
    if (controlli_.size() <= k)
        controlli_.resize(k + 1);
    controlli_[k] = c;
    return c;
}

void Imposta::CreoPagina()
{
    switch (pagina_) {
    case 0: PaginaCommutazione(pagina0_); break;
    case 1: PaginaTPS(pagina0_); break;
    case 2: PaginaEmulazione(pagina0_); break;
    case 3: PaginaSerbatoio(pagina0_); break;
    case 4: PaginaRientro(pagina0_); break;
    case 5: PaginaInibizione(pagina0_); break;
    case 6: PaginaFattore(pagina0_); break;
    }
}

void Imposta::PaginaCommutazione(QWidget* p)
{
    auto* ordine = new OrdineInvio(this);
    CampoValore* precedente = nullptr;
    for (int j = 0; j < 5; ++j) {
        const int y = 480 + j * 840;
        Didascalia(p, j, 424 + j, 0, y, 3540);
        CampoValore* c = CreoCampo(p, j, QStringLiteral("ValCom%1").arg(j), 3600, y);
        c->AmmettoCaratteri(QStringLiteral("-."));
        c->ImpostoFormaLimiti(int(FormaLimiti::Semplici));
        c->AggiornoSuggerimento();
        if (j >= 2)
            Didascalia(p, j + 3, j == 2 ? 429 : 430, 4740, y, 435)->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        if (precedente)
            ordine->Aggiungo(precedente, c);
        precedente = c;
    }
    ordine->Aggiungo(precedente, applica_[0]);
}

void Imposta::PaginaTPS(QWidget* p)
{
    Didascalia(p, 8, 431, 0, 480, 2640);
    ComboValore* tipo = CreoLista(p, 0, QStringLiteral("TipoTPS"), 2760, 480, 2280);
    tipo->ImpostoVoci({app_.Testo(433), app_.Testo(434)});
    Didascalia(p, 9, 432, 0, 1200, 2640);
    ComboValore* adatta = CreoLista(p, 1, QStringLiteral("Adatta"), 2760, 1200, 2280);
    adatta->ImpostoVoci({app_.Testo(435), app_.Testo(436), app_.Testo(509)});
    adatta->Lego({});  // never marked
    adatta->setEnabled(link_.IdentificativoPresente);

    boxTPS_ = new QGroupBox(p);
    boxTPS_->setObjectName(QStringLiteral("BoxTPS"));
    boxTPS_->setGeometry(Rettangolo(120, 2040, 4935, 2520));
    auto* didascalia = new QLabel(app_.Testo(352), boxTPS_);
    didascalia->setObjectName(QStringLiteral("LabMP21"));
    didascalia->setGeometry(Rettangolo(120, 420, 2520, 375));
    didascalia->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etichette_[21] = didascalia;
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
    boxTPS_->setVisible(tpsVivo_);
    memorTPS_->setEnabled(tpsVivo_);

    auto* ordine = new OrdineInvio(this);
    ordine->Aggiungo(tipo, [this, adatta]() -> QWidget* { return adatta->isEnabled() ? static_cast<QWidget*>(adatta) : applica_[0]; });
    ordine->Aggiungo(adatta, [this]() -> QWidget* { return memorTPS_->isEnabled() ? memorTPS_ : applica_[0]; });
}

void Imposta::PaginaEmulazione(QWidget* p)
{
    Didascalia(p, 10, 437, 0, 840, 2880);
    ComboValore* rele = CreoLista(p, 0, QStringLiteral("ConfR"), 3000, 840, 1500);
    rele->ImpostoVoci({QStringLiteral("NP"), QStringLiteral("NC1/NC2")});
    Didascalia(p, 11, 438, 0, 1800, 3120);
    CampoValore* duty = CreoCampo(p, 1, QStringLiteral("ValEMU1"), 3240, 1800);
    duty->AmmettoCaratteri(QStringLiteral("-."));
    duty->ImpostoFormaLimiti(int(FormaLimiti::Semplici));
    duty->AggiornoSuggerimento();
    if (link_.CentralinaGemella == 1) {
        etichette_[10]->hide();
        etichette_[10]->setEnabled(false);
        rele->hide();
        rele->setEnabled(false);
    }
    // A choice made by the user shows or hides the duty cycle; the sibling
    // family has no relay, a locked page changes nothing.
    connect(rele, &QComboBox::activated, this, [this, rele](int indice) {
        if (!rele->Bloccato() && link_.CentralinaGemella != 1)
            ImpostoRele(indice);
    });
    auto* ordine = new OrdineInvio(this);
    ordine->Aggiungo(rele, applica_[0]);
    ordine->Aggiungo(duty, applica_[0]);
}

void Imposta::PaginaSerbatoio(QWidget* p)
{
    // Empty and full at the top with their capture buttons; the five other
    // levels beside the gauge, highest first.
    const std::array<int, 7> riga{0, 1, 6, 5, 4, 3, 2};
    const std::array<int, 7> didascalia{439, 440, 441, 442, 443, 444, 445};
    const std::array<int, 7> indice{12, 13, 14, 15, 16, 17, 18};
    for (size_t n = 0; n < riga.size(); ++n) {
        const int box = riga[n];
        const bool alto = n < 2;
        const int y = alto ? 360 + int(n) * 600 : 2040 + int(n - 2) * 420;
        Didascalia(p, indice[n], didascalia[n], 0, y, alto ? 2340 : 2100);
        CampoValore* c = CreoCampo(p, box, QStringLiteral("ValSerb%1").arg(box), alto ? 3600 : 2160, y);
        connect(c, &CampoValore::Entrata, this, [this, c] { valoreSerbPrec_ = c->text(); });
        connect(c, &CampoValore::Uscita, this, [this, box](double v) { EsceSerbatoio(box, v); });
    }
    for (int i = 0; i < 2; ++i) {
        acquisisci_[size_t(i)] = new QPushButton(app_.Testo(446 + i), p);
        acquisisci_[size_t(i)]->setObjectName(QStringLiteral("Acquisisci%1").arg(i));
        acquisisci_[size_t(i)]->setGeometry(Rettangolo(2400, 360 + i * 600, 1080, AltezzaCampo + 30));
        acquisisci_[size_t(i)]->setAutoDefault(false);
        connect(acquisisci_[size_t(i)], &QPushButton::clicked, this, [this, i] { Acquisisci_Click(i); });
    }
    const DescrImpostazione& vuoto = link_.TabelleOn.Serbatoio[0];
    const DescrImpostazione& extra = link_.TabelleOn.Serbatoio[6];
    Campo(0)->setToolTip(platform::FormatoZero(vuoto.LimiteInf) + QStringLiteral(" - ") + app_.Testo(465));
    Campo(1)->setToolTip(app_.Testo(460));
    Campo(2)->setToolTip(app_.Testo(461));
    Campo(3)->setToolTip(app_.Testo(462));
    Campo(4)->setToolTip(app_.Testo(463));
    Campo(5)->setToolTip(app_.Testo(464));
    Campo(6)->setToolTip(app_.Testo(466) + QStringLiteral(" - ") + platform::FormatoZero(extra.LimiteSup));

    indicatore_ = new IndicatoreSerbatoio(p);
    connect(indicatore_, &IndicatoreSerbatoio::Trascinato, this, &Imposta::TrascinoLivello);

    auto* ordine = new OrdineInvio(this);
    for (size_t n = 0; n + 1 < riga.size(); ++n)
        ordine->Aggiungo(Campo(riga[n]), Campo(riga[n + 1]));
    ordine->Aggiungo(Campo(2), applica_[0]);
}

void Imposta::PaginaRientro(QWidget* p)
{
    Didascalia(p, 26, 646, 0, 1680, 3720);
    CampoValore* c = CreoCampo(p, 0, QStringLiteral("ValRCO0"), 3840, 1680);
    c->ImpostoFormaLimiti(int(FormaLimiti::Compatti));
    c->AggiornoSuggerimento();
    (new OrdineInvio(this))->Aggiungo(c, applica_[0]);
}

void Imposta::PaginaInibizione(QWidget* p)
{
    auto* ordine = new OrdineInvio(this);
    for (int j = 0; j < 2; ++j) {
        Didascalia(p, 19 + j, 650 + j, 0, 1200 + j * 960, 3720);
        CampoValore* c = CreoCampo(p, j, QStringLiteral("ValInibiz%1").arg(j), 3840, 1200 + j * 960);
        c->ImpostoFormaLimiti(int(FormaLimiti::Compatti));
        c->AggiornoSuggerimento();
    }
    ordine->Aggiungo(Campo(0), Campo(1));
    ordine->Aggiungo(Campo(1), applica_[0]);
}

void Imposta::PaginaFattore(QWidget* p)
{
    Didascalia(p, 24, 680, 0, 1680, 2880);
    ComboValore* c = CreoLista(p, 0, QStringLiteral("FattGiri"), 3000, 1680, 1500);
    const ListaFattore lista = link_.ListaFattoreOn();
    QStringList voci;
    if (lista.Lunga) {
        voci = {"x 1", "x 1.5", "x 2", "x 2.5", "x 3", "x 4", "x 5", "/ 1.5", "/ 2", "/ 2.5", "/ 3", "/ 4", "/ 5"};
        voci = voci.mid(0, lista.Voci);
    } else {
        voci = {"x 4", "x 2", "x 1", "/2", "/4"};
    }
    c->ImpostoVoci(voci);
    (new OrdineInvio(this))->Aggiungo(c, applica_[0]);
}

void Imposta::BloccoPagina()
{
    for (QWidget* w : controlli_) {
        if (auto* c = qobject_cast<CampoValore*>(w))
            c->ImpostoBloccato(true);
        else if (auto* l = qobject_cast<ComboValore*>(w))
            l->ImpostoBloccato(true);
    }
    if (indicatore_)
        indicatore_->AbilitoMarcatori(false);
    for (QPushButton* a : acquisisci_)
        if (a)
            a->setEnabled(false);
}

// ---- Controls ---------------------------------------------------------------

CampoValore* Imposta::Campo(int k) const
{
    return qobject_cast<CampoValore*>(Controllo(k));
}

ComboValore* Imposta::Lista(int k) const
{
    return qobject_cast<ComboValore*>(Controllo(k));
}

QLabel* Imposta::LabMP(int i) const
{
    return etichette_.value(i);
}

void Imposta::ImpostoRele(int indice)
{
    if (indice < 0)
        return;
    const bool np = indice != 1;
    if (CampoValore* duty = Campo(1)) {
        duty->setVisible(np);
        duty->setEnabled(np);
    }
    if (QLabel* l = LabMP(11))
        l->setVisible(np);
}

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
    for (int k = 0; k < controlli_.size(); ++k) {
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
    setEnabled(abilitata);
}

void Imposta::AbilitoEsci()
{
    esci_->setEnabled(true);
}

void Imposta::MostroRecord(int k)
{
    const auto record = RecordPagina(link_.TabelleOn, pagina_);
    if (k < 0 || k >= int(record.size()))
        return;
    const QString& attuale = record[size_t(k)]->ValoreAttuale;
    const double v = platform::Val(attuale);
    if (CampoValore* c = Campo(k)) {
        c->setText(attuale);
        if (pagina_ == 3 && k >= 2)
            indicatore_->Posiziono(k - 2, PosizioneLivello(float(v)));
    } else if (ComboValore* l = Lista(k)) {
        l->Scelgo(int(v) - (pagina_ == 1 && k == 1 ? 48 : 0));
        // The relay shows or hides the duty cycle also on a locked page.
        if (pagina_ == 2 && k == 0 && link_.CentralinaGemella != 1)
            ImpostoRele(l->currentIndex());
    }
}

void Imposta::SegnoScritto(int k)
{
    if (CampoValore* c = Campo(k))
        c->Imbianco();
    else if (ComboValore* l = Lista(k))
        l->Imbianco();
}

void Imposta::FineLettura(bool scrittura, bool tpsVivo)
{
    pagina0_->setEnabled(true);
    esci_->setEnabled(true);
    for (QPushButton* t : {applica_[0], applica_[1], inMemor_})
        t->setEnabled(scrittura);
    if (tpsVivo)
        timerTPS_->start();
}

void Imposta::SegnalazioneTPS(const QString& testo)
{
    if (segnalazione1_)
        segnalazione1_->setText(testo);
}

void Imposta::TimerTPS_Timer()
{
    if (pagina_ == 1 && tpsVivo_ && tpsVis_)
        tpsVis_->setText(link_.DatiAttuali[0].ValoreUC[2]);
}

// ---- Buttons ------------------------------------------------------------------

void Imposta::Applica_Click(int indice)
{
    segnalazione_->clear();
    if (indice == 0) {
        ValoriPagina valori;
        for (int k = 0; k < controlli_.size(); ++k)
            valori.push_back(ValoreControllo(k));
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
    if (link_.AvvioScritturaImposta(this, pagina_, origine, Mostrati()))
        setEnabled(false);
}

void Imposta::InMemor_Click()
{
    // A 513 left from an earlier write must not stand for this one.
    segnalazione_->clear();
    if (link_.AvvioScritturaImposta(this, pagina_, OrigineScrittura::Default))
        setEnabled(false);
}

bool Imposta::CtrlUscita()
{
    if (!bloccata_) {
        const auto record = RecordPagina(link_.TabelleOn, pagina_);
        bool diverso = false;
        for (int k = 0; k < int(record.size()) && !diverso; ++k) {
            if (pagina_ == 2 && k == 1 && link_.CentralinaGemella != 1 && ValoreControllo(0) != 0)
                continue;
            diverso = platform::Val(record[size_t(k)]->ValoreAttuale) != ValoreControllo(k);
        }
        if (diverso) {
            platform::Beep();
            if (MostroMessaggio(app_, this, app_.Testo(512), 36, app_.Testo(170), 4) != 6)
                return true;
        }
    }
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
    for (QChar c : testo)
        numero = numero && c.isDigit() && c.unicode() < 128;
    if (numero && testo.toInt() <= 255)
        lettura = testo.toInt();
    if (link_.AvvioMemorTPS(this, lettura))
        setEnabled(false);
}

// ---- Tank page -------------------------------------------------------------

void Imposta::EsceSerbatoio(int i, double valore)
{
    CampoValore* box = Campo(i);
    if (!box || box->Bloccato())
        return;
    const QString precedente = precedenteAcquisito_.value_or(valoreSerbPrec_);
    if (i <= 1) {
        if (platform::Val(precedente) == valore)
            return;
        const LivelliDerivati d = CalcoloLivelli(Campo(0)->Valore(), Campo(1)->Valore());
        for (int n = 0; n < 5; ++n) {
            Campo(n + 2)->setText(d.Testi[size_t(n)]);
            Campo(n + 2)->Segno();
            indicatore_->Posiziono(n, PosizioneLivello(d.Livelli[size_t(n)]));
        }
        return;
    }
    ValoriSerbatoio valori{};
    for (int k = 0; k < NumeroLivelli; ++k)
        valori[size_t(k)] = Campo(k)->Valore();
    if (LivelloInOrdine(i, valore, valori, link_.TabelleOn.Serbatoio[6].LimiteSup))
        indicatore_->Posiziono(i - 2, PosizioneLivello(float(valore)));
    else
        box->setText(precedente);
}

void Imposta::Acquisisci_Click(int i)
{
    CampoValore* box = Campo(i);
    // The recompute compares with this box's own text, whichever box had
    // the focus last.
    precedenteAcquisito_ = box->text();
    box->setText(FormaStandard(platform::Val(link_.DatiAttuali[0].ValoreUC[3])));
    box->Normalizzo();
    precedenteAcquisito_.reset();
}

void Imposta::TrascinoLivello(int k, double x, double y)
{
    CampoValore* box = Campo(k + 2);
    if (!box || box->Bloccato() || !indicatore_)
        return;
    if (x >= 0) {
        const double pe = PosizioneLivello(float(Campo(0)->Valore()));
        const double pf = PosizioneLivello(float(Campo(1)->Valore()));
        indicatore_->Posiziono(k, TrascinoMarcatore(k, indicatore_->Top(k), y, indicatore_->Tops(), pe, pf));
        const auto top = platform::ArrotondoPari(indicatore_->Top(k));
        box->setText(FormaStandard(LivelloDaPosizione(int(top))));
    }
    box->Segno();
}
