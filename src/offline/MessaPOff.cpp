#include "MessaPOff.h"

#include "FileImmagineOff.h"
#include "PagineSolaLettura.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <AltroF1.h>
#include <ArchiviDB.h>
#include <BarraMin.h>
#include <CampoValore.h>
#include <Cartelle.h>
#include <Collegamento.h>
#include <CodiceEE.h>
#include <ComboValore.h>
#include <Database.h>
#include <ElencoArchivio.h>
#include <EtichettaFile.h>
#include <Facce.h>
#include <Finestre.h>
#include <Grafica.h>
#include <GrigliaMappa.h>
#include <Messaggio.h>
#include <MotivoErrore.h>
#include <OrdineInvio.h>
#include <PaginaImpostazioni.h>
#include <PaginaTaratura.h>
#include <RigheSchede.h>
#include <PannelloSoglie.h>
#include <RiquadroScheda.h>
#include <Schede.h>
#include <Valori.h>

#include <Avvisi.h>
#include <Cartella.h>
#include <Numeri.h>
#include <ScritturaFile.h>

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

// Columns of table EEPROM that make the card, in the card's order.
const char* const ColonneScheda[9] = {"MARCA", "MODELLO", "ANNO", "SIGLA_MOTORE", "TIPO_CENTR",
                                      "RIDUTTORE", "MISCELATORE", "NOTE", "FILE"};

QString TestoCampo(const platform::Recordset& rs, const char* colonna)
{
    const QVariant v = rs.Valore(QString::fromLatin1(colonna));
    return v.isNull() ? QString() : v.toString();
}

bool Serie(const CampoOff& c, SerieOff s)
{
    return c.serie == s;
}

RifParametro Rif(const CampoOff& c)
{
    return {SerieParametro(int(c.serie)), c.i, c.j};
}

bool Taratura(const CampoOff& c)
{
    return int(c.serie) < int(SerieOff::Commutazione);
}

QString Esadecimale(const QByteArray& byte)
{
    return QString::fromLatin1(byte.toHex().toUpper());
}

// Whether the image is whole; if not, a beep and its fault in the message line.
bool ImmagineIntera(const Applicazione& app, QLabel* segnalazione, const QString& immagine)
{
    const DifettoImmagine difetto = DifettoTesto(immagine);
    if (difetto == DifettoImmagine::Nessuno)
        return true;
    platform::Beep();
    segnalazione->setText(app.Testo(MessaggioDifetto(difetto)));
    return false;
}

}  // namespace

MessaPOff::MessaPOff(Applicazione& app, Collegamento& link, QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                            | Qt::WindowSystemMenuHint),
      app_(app),
      link_(link)
{
    setObjectName(QStringLiteral("MessaPOff"));
    SfondoBianco(this);
    auto tw = [this](double t) { return platform::TwipsX(t, *this); };
    auto th = [this](double t) { return platform::TwipsY(t, *this); };

    elencoEsi_ = new QListWidget(this);
    elencoEsi_->setObjectName(QStringLiteral("ElencoEsi"));
    elencoEsi_->setGeometry(tw(120), th(120), tw(11655), th(1035));
    elencoEsi_->installEventFilter(this);
    elencoEsi_->viewport()->installEventFilter(this);
    SeguoScelta(elencoEsi_, [this] { ElencoEsi_Click(); });
    connect(elencoEsi_, &QListWidget::itemDoubleClicked, this, [this] { Seleziona_Click(); });

    labF_ = new QLabel(this);
    labF_->setObjectName(QStringLiteral("LabF"));
    labF_->move(tw(120), th(1320));
    labF_->setStyleSheet(QStringLiteral("color: red;"));

    scheda_ = new QGroupBox(app_.Testo(322), this);
    scheda_->setObjectName(QStringLiteral("Scheda"));
    scheda_->setGeometry(tw(120), th(1320), tw(11655), th(2655));
    scheda_->setAutoFillBackground(true);
    auto* griglia = new QGridLayout(scheda_);
    for (int i = 0; i < 9; ++i) {
        labScheda_[size_t(i)] = new QLabel(app_.Testo(i < 8 ? 302 + i : 329), scheda_);
        labScheda_[size_t(i)]->setObjectName(QStringLiteral("LabScheda%1").arg(i));
        labScheda_[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        infScheda_[size_t(i)] = new QLabel(scheda_);
        infScheda_[size_t(i)]->setObjectName(QStringLiteral("Inf_Scheda%1").arg(i));
        infScheda_[size_t(i)]->setFrameShape(QFrame::Box);
        const int riga = i < 5 ? i : i - 5;
        const int colonna = i < 5 ? 0 : 2;
        griglia->addWidget(labScheda_[size_t(i)], riga, colonna);
        griglia->addWidget(infScheda_[size_t(i)], riga, colonna + 1);
    }
    griglia->setColumnStretch(1, 1);
    griglia->setColumnStretch(3, 1);
    // The entry's kind at the card's top right corner.
    tE_ = new QLabel(scheda_);
    tE_->setObjectName(QStringLiteral("T_E"));
    tE_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tE_->setGeometry(tw(8640), th(0), tw(2895), th(285));
    QFont grassetto = tE_->font();
    grassetto.setBold(true);
    tE_->setFont(grassetto);
    codTipoC_ = new QLabel(scheda_);
    codTipoC_->setObjectName(QStringLiteral("CodTipoC"));
    codTipoC_->hide();

    cartelle_ = new QTabWidget(this);
    cartelle_->setObjectName(QStringLiteral("Cartelle"));
    cartelle_->setGeometry(tw(120), th(1680), tw(11655), th(5895));

    segnalazione_ = new QLabel(this);
    segnalazione_->setObjectName(QStringLiteral("Segnalazione"));
    // The whole band between the pages and the buttons, so that a file the
    // system refused and its reason find room on a second line; one line
    // stands where it would in a line's height, centred on the same point.
    segnalazione_->setGeometry(tw(120), th(7575), tw(11055), th(585));
    segnalazione_->setAlignment(Qt::AlignCenter);
    segnalazione_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    ImpostoPagine();

    // The buttons come after the pages, in their order on the window: Tab
    // from a page's last field goes on to them, and from the last of them
    // back round to the pages.
    rinomina_ = CreoTasto(app_, this, QStringLiteral("Rinomina"), QStringLiteral("F5"), 155);
    salva_ = CreoTasto(app_, this, QStringLiteral("Salva"), QStringLiteral("F5"), 117);
    seleziona_ = CreoTasto(app_, this, QStringLiteral("Seleziona"), QStringLiteral("F1"), 147);
    stampa_ = CreoTasto(app_, this, QStringLiteral("Stampa"), QStringLiteral("F8"), 153);
    esci_ = CreoTasto(app_, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);
    rinomina_->move(tw(1560), th(8160));
    salva_->move(tw(3720), th(8160));
    seleziona_->move(tw(3720), th(8160));
    // Where the edition has no `Salva`, `Stampa` takes its place.
    const bool salvaMostrato = (app_.VersioneRZT || app_.VersioneOEM) && !app_.VersioneKepa;
    stampa_->move(salvaMostrato ? QPoint(tw(5880), th(8160)) : salva_->pos());
    esci_->move(tw(8040), th(8160));
    connect(rinomina_, &QPushButton::clicked, this, &MessaPOff::Rinomina_Click);
    connect(salva_, &QPushButton::clicked, this, [this] { Salva_Click(); });
    connect(seleziona_, &QPushButton::clicked, this, &MessaPOff::Seleziona_Click);
    connect(stampa_, &QPushButton::clicked, this, [this] {
        if (!StampoReport)
            return;
        StampoReport();
        // The report's dialogs leave the focus to the window manager as they
        // close. When the file dialog closes right behind its own question
        // ("replace?"), the manager looks for a window to focus while the
        // dialog is on its way out, finds this window still under it, and
        // gives the focus to nobody. The window asks for it back, as after
        // its other dialogs; Qt returns it to the control that had it.
        activateWindow();
    });
    connect(esci_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    esci_->installEventFilter(this);

    // The window sees every key first; the key still reaches the control.
    new AnteprimaTasti(this, [this](QKeyEvent* k) {
        if (TastoPagina(k))
            return true;
        PremoConTasto(k, Qt::Key_F1, seleziona_) || PremoConTasto(k, Qt::Key_F5, salva_)
            || PremoConTasto(k, Qt::Key_F8, stampa_) || PremoConTasto(k, Qt::Key_Escape, esci_);
        return false;
    });

    // The design height is the whole window's: the client area holds the
    // buttons' row whole.
    DimensionoCentrato(this, 11880, 8595 + 390);
    ModoElenco();
    cartelle_->setEnabled(true);
    CostruiscoElenco(false);
}

MessaPOff::~MessaPOff() = default;

// ---- Page set-up ----------------------------------------------------------------

void MessaPOff::ImpostoPagine()
{
    const bool rzt = app_.VersioneRZT;
    const bool oem = app_.VersioneOEM;
    for (int p = 0; p < 9; ++p) {
        OpzioniPagina o;
        o.pagina = p;
        o.tabelle = &tabelleOff_;
        o.iniziale = false;
        o.tipoCentralina = 1;  // every control built; the image decides what shows
        o.identificativo = true;
        o.rzt = rzt;
        o.ospite = this;
        pagineT_[size_t(p)] = new PaginaTaratura(app_, o, cartelle_);
        pagineT_[size_t(p)]->setObjectName(QStringLiteral("Pagina%1").arg(p));
        pagine_[size_t(p)] = pagineT_[size_t(p)];
    }
    CostruiscoPagineImpostazioni();
    CostruiscoPagineSolaLettura();
    LegoFrequenzaMinimo();

    static const int didascalie[19] = {580, 581, 582, 583, 584, 585, 586, 587, 588, 655,
                                       656, 657, 658, 659, 660, 589, 590, 591, 592};
    for (int p = 0; p < 19; ++p)
        cartelle_->addTab(pagine_[size_t(p)], app_.Testo(didascalie[p]));
    // Pages the edition lacks have no tab at all.
    for (int p : {6, 7})
        if (!rzt) {
            cartelle_->setTabEnabled(p, false);
            cartelle_->setTabVisible(p, false);
        }
    for (int p : {14, 15})
        if (!rzt && !oem) {
            cartelle_->setTabEnabled(p, false);
            cartelle_->setTabVisible(p, false);
        }
    cartelle_->setCurrentIndex(0);
    // Nineteen captions need more than the control's width: the tabs wrap
    // into rows above the pages.
    righe_ = new RigheSchede(cartelle_, this);
    righe_->Aggiorno();
    righe_->Colloco(QRect(platform::TwipsX(120, *this), platform::TwipsY(1680, *this), platform::TwipsX(11655, *this),
                          platform::TwipsY(5895, *this)));
    // Leaving a page closes its floating grids and panel.
    connect(cartelle_, &QTabWidget::currentChanged, this, [this] {
        for (PaginaTaratura* p : pagineT_) {
            p->ChiudoGriglie();
            p->ChiudoPannelli();
        }
    });

    // Combos: a pick by the installer counts as a change of the field, and
    // every choice brings the fields it shows or hides into line.
    for (int p = 0; p < NumeroPagineModificabili; ++p)
        for (const CampoOff& c : CampiPagina(p))
            if (auto* combo = qobject_cast<ComboValore*>(Controllo(c))) {
                connect(combo, &QComboBox::activated, this, [this, c] { scelti_.insert(c); });
                connect(combo, &ComboValore::Scelta, this, [this] {
                    if (!caricamento_)
                        AggiornoVisibili();
                });
            }
}

void MessaPOff::CostruiscoPagineImpostazioni()
{
    // Settings pages 9 to 15: the settings window's pages without their live
    // parts, each on its tab.
    for (int n = 0; n < NumeroPagineImposta; ++n) {
        const int p = PaginaOffDaImposta(n);
        auto* tab = new QWidget(cartelle_);
        tab->setObjectName(QStringLiteral("Pagina%1").arg(p));
        OpzioniImpostazioni o;
        o.pagina = n;
        o.tabelle = &tabelleOff_;
        o.inLinea = false;
        auto* pagina = new PaginaImpostazioni(app_, o, tab);
        pagina->move(platform::TwipsPixel(240, 96), platform::TwipsPixel(120, 96));
        pagineI_[size_t(n)] = pagina;
        pagine_[size_t(p)] = tab;
        for (const CampoOff& c : CampiPagina(p))
            controlliImp_.insert(c, pagina->Controllo(c.i));
    }
}

void MessaPOff::LegoFrequenzaMinimo()
{
    // The idle page holds the idle control frequency as a level 1 to 10, the
    // control-frequency page as the frequency 100 to 1000: each follows the
    // other when it is left, and a move of the bar counts as leaving the level.
    auto* livello = pagineT_[2]->Campo({SerieParametro::Minimo, 3, 0});
    auto* frequenza = pagineT_[6]->Campo({SerieParametro::Frequenza, 2, 0});
    BarraMin* barra = pagineT_[2]->Barra();
    auto segno = [](CampoValore* c, const QString& riferimento) {
        if (!c->Bloccato() && platform::Val(c->text()) != platform::Val(riferimento))
            c->Segno();
    };
    auto daLivello = [this, livello, frequenza, segno](double l) {
        const DescrParametro& m = tabelleOff_.Minimo[3];
        const double ampiezza = m.LimiteSup - m.LimiteInf;
        if (ampiezza <= 0)
            return;
        const double f = 1000 - (l - 1) / ampiezza * 900;
        frequenza->setText(FormaStandard(f));
        segno(frequenza, tabelleOff_.Frequenza[2].ValoreRAM);
    };
    connect(livello, &CampoValore::Uscita, this, [daLivello](double v) { daLivello(std::clamp(v, 1.0, 10.0)); });
    connect(barra, &QScrollBar::actionTriggered, this, [barra, daLivello] {
        QTimer::singleShot(0, barra, [barra, daLivello] { daLivello(barra->value()); });
    });
    connect(frequenza, &CampoValore::Uscita, this, [this, livello, frequenza, segno](double v) {
        if (frequenza->Bloccato())
            return;
        const double f = std::clamp(v, 100.0, 1000.0);
        frequenza->setText(FormaStandard(f));
        const DescrParametro& m = tabelleOff_.Minimo[3];
        const double l = (1000 - f) / 900 * (m.LimiteSup - m.LimiteInf) + 1;
        livello->setText(FormaStandard(l));
        segno(livello, m.ValoreRAM);
    });
}

void MessaPOff::CostruiscoPagineSolaLettura()
{
    solaLettura_ = std::make_unique<PagineSolaLettura>(app_, cartelle_);
    for (int p = 16; p < NumeroPagineOff; ++p)
        pagine_[size_t(p)] = solaLettura_->Pagina(p);
}

// ---- Controls ----------------------------------------------------------------------

QWidget* MessaPOff::Controllo(const CampoOff& campo) const
{
    if (!Taratura(campo))
        return controlliImp_.value(campo);
    const int p = PaginaCampo(campo);
    if (p < 0 || p > 8)
        return nullptr;
    PaginaTaratura* pagina = pagineT_[size_t(p)];
    const RifParametro rif = Rif(campo);
    switch (campo.serie) {
    case SerieOff::MappaPC:
        return pagina->Griglia(campo.j == 2 ? PaginaTaratura::Griglie::GiriSTEP : PaginaTaratura::Griglie::GiriTPS);
    case SerieOff::MappaPompata:
        return pagina->Griglia(PaginaTaratura::Griglie::GiriTPS);
    default:
        break;
    }
    if (QWidget* c = pagina->Combo(rif))
        return c;
    return pagina->Campo(rif);
}

ValoriOff MessaPOff::Valori() const
{
    ValoriOff v;
    for (int p = 0; p < NumeroPagineModificabili; ++p) {
        for (const CampoOff& c : CampiPagina(p)) {
            ValoreCampo valore;
            QWidget* w = Controllo(c);
            if (auto* combo = qobject_cast<ComboValore*>(w)) {
                valore.indice = combo->currentIndex();
                valore.scelto = scelti_.contains(c);
            } else if (auto* campo = qobject_cast<CampoValore*>(w)) {
                valore.testo = campo->text();
            } else if (auto* griglia = qobject_cast<GrigliaMappa*>(w)) {
                const int colonna = Serie(c, SerieOff::MappaPC) ? (c.j == 0 ? 0 : 1) : c.j;
                valore.testo = griglia->Testo(c.i, colonna);
            } else {
                continue;
            }
            v.insert(c, valore);
        }
    }
    return v;
}

void MessaPOff::MostroVista(const VistaOff& vista)
{
    caricamento_ = true;
    // The bar first: it writes the idle frequency box, which the view then sets.
    // It is that box's other face and takes its lock, image by image: a
    // locked image's bar takes no click and no key.
    if (BarraMin* barra = pagineT_[2]->Barra()) {
        barra->setValue(vista.barraMin);
        barra->setEnabled(vista.campi.value({SerieOff::Minimo, 3}).modificabile);
    }
    pagineI_[6]->ImpostoVociFattore(vista.listaFattore);
    pagineI_[2]->ImpostoGemella(vista.contesto.varianteGemella != 0);
    for (auto it = vista.campi.cbegin(); it != vista.campi.cend(); ++it) {
        const CampoOff& c = it.key();
        const CampoVista& cv = it.value();
        QWidget* w = Controllo(c);
        if (auto* combo = qobject_cast<ComboValore*>(w)) {
            combo->Scelgo(cv.valore.indice);
            combo->ImpostoBloccato(!cv.modificabile);
        } else if (auto* campo = qobject_cast<CampoValore*>(w)) {
            campo->setText(cv.valore.testo);
            campo->ImpostoBloccato(!cv.modificabile);
            // The label that stands in for a TPS threshold the ECU adapts.
            if (Taratura(c))
                if (QLabel* vis = pagineT_[size_t(PaginaCampo(c))]->Vis(Rif(c)))
                    vis->setText(cv.valore.testo);
            if (!cv.suggerimento.isEmpty())
                campo->setToolTip(cv.suggerimento);
        } else if (auto* griglia = qobject_cast<GrigliaMappa*>(w)) {
            const int colonna = Serie(c, SerieOff::MappaPC) ? (c.j == 0 ? 0 : 1) : c.j;
            griglia->ImpostoTesto(c.i, colonna, cv.valore.testo);
            // The two full-load maps share their rpm column.
            if (Serie(c, SerieOff::MappaPC) && c.j == 0)
                if (auto* passi = qobject_cast<GrigliaMappa*>(Controllo({SerieOff::MappaPC, c.i, 2})))
                    passi->ImpostoTesto(c.i, 0, cv.valore.testo);
        }
    }
    // The map grids and the threshold map are locked with every other field
    // of a read-only image, and in the KEPA edition, which saves nothing.
    const bool griglieBloccate = !CtrlModificabile(vista.contesto) || app_.VersioneKepa;
    for (PaginaTaratura* p : pagineT_)
        for (auto g : {PaginaTaratura::Griglie::GiriTPS, PaginaTaratura::Griglie::GiriSTEP})
            if (GrigliaMappa* griglia = p->Griglia(g))
                griglia->ImpostoBloccata(griglieBloccate);
    if (PannelloSoglie* panel = pagineT_[0]->BLam()) {
        // The rpm axis's fixed "0" takes no key, and looks it, as the other
        // three ends of the axes do.
        panel->RPM(0)->ImpostoBloccato(true);
        if (griglieBloccate)
            panel->ImpostoBloccato(true);
    }
    // The control type belongs to the kinds with the threshold map.
    if (QLabel* l = pagineT_[0]->Didascalia(34))
        l->setVisible(vista.contesto.tipoCentr != 0);
    caricamento_ = false;
    AggiornoVisibili();
}

void MessaPOff::AggiornoVisibili()
{
    if (vista_.campi.isEmpty())
        return;
    const ValoriOff valori = Valori();
    for (auto it = vista_.campi.cbegin(); it != vista_.campi.cend(); ++it) {
        const CampoOff& c = it.key();
        if (Serie(c, SerieOff::MappaPC) || Serie(c, SerieOff::MappaPompata) || Serie(c, SerieOff::MappaLamInf)
            || Serie(c, SerieOff::MappaLamSup) || Serie(c, SerieOff::AsseTPS) || Serie(c, SerieOff::AsseGiri))
            continue;
        const bool visibile = CampoVisibile(c, contesto_, valori);
        if (!Taratura(c)) {
            // A settings field hides with its caption.
            pagineI_[size_t(PaginaImpostaOff(PaginaCampo(c)))]->MostroCampo(c.i, visibile);
            continue;
        }
        QWidget* w = Controllo(c);
        if (!w)
            continue;
        w->setVisible(visibile);
        w->setEnabled(visibile);
    }
    // With "SI" the ECU adapts the TPS thresholds and labels show them in
    // place of the boxes; with "NO" and "Fino a T.P.S. Min" the installer
    // enters them.
    const bool autoTPS = valori.value({SerieOff::ConfTPS, 1}).indice == 1;
    pagineT_[1]->ImpostoAutoTPS(autoTPS);
    pagineT_[3]->ImpostoAutoTPS(autoTPS);
}

void MessaPOff::MostroSolaLettura(const VistaSolaLettura& v)
{
    solaLetturaMostrata_ = v;
    solaLettura_->Mostro(v);
}

// ---- Modes --------------------------------------------------------------------------

bool MessaPOff::ModoModifica() const
{
    return !cartelle_->isHidden();
}

void MessaPOff::ModoElenco()
{
    scheda_->setEnabled(true);
    scheda_->show();
    scheda_->raise();
    seleziona_->setEnabled(true);
    seleziona_->show();
    for (QPushButton* b : {stampa_, salva_, rinomina_}) {
        b->setEnabled(false);
        b->hide();
    }
    cartelle_->setEnabled(false);
    cartelle_->hide();
    for (PaginaTaratura* p : pagineT_) {
        p->ChiudoGriglie();
        p->ChiudoPannelli();
    }
    elencoEsi_->setFocusPolicy(Qt::StrongFocus);
}

void MessaPOff::ModoEdit()
{
    if (app_.VersioneRZT || app_.VersioneOEM) {
        salva_->show();
        salva_->setEnabled(contesto_.tipoCentr != 2 && !app_.VersioneKepa);
    }
    seleziona_->setEnabled(false);
    seleziona_->hide();
    rinomina_->setEnabled(true);
    rinomina_->show();
    stampa_->setEnabled(true);
    stampa_->show();
    scheda_->setEnabled(false);
    scheda_->hide();
    labF_->adjustSize();
    // Tab and Shift+Tab stay on the image: only a click on the list goes
    // back to it.
    elencoEsi_->setFocusPolicy(Qt::ClickFocus);
    cartelle_->setEnabled(true);
    cartelle_->show();
    cartelle_->setFocus(Qt::OtherFocusReason);
}

void MessaPOff::TornoElenco()
{
    ModoElenco();
    segnalazione_->clear();
}

// ---- The archive list and the card --------------------------------------------------

void MessaPOff::CostruiscoElenco(bool dopoSalvaConNome)
{
    QList<archivio::VoceElenco> voci;
    const int doem = app_.VersioneRZT || app_.VersioneOEM ? 1 : 0;
    const int gemella = dopoSalvaConNome && app_.VersioneOEM ? 0 : 1;
    const QString db = platform::TrovoVoce(platform::TrovoVoce(app_.DirProgramma, QStringLiteral("ARCHIVI")),
                                           QStringLiteral("ARCHIVIO.MDB"));
    const QString esito = archivio::ElencoArchivio(voci, 1, 1, doem, 1, 1, gemella, db, app_);
    const QSignalBlocker blocco(elencoEsi_);
    elencoEsi_->clear();
    nomeEsi_.clear();
    for (const archivio::VoceElenco& v : voci) {
        auto* riga = new QListWidgetItem(v.Riga, elencoEsi_);
        riga->setData(archivio::RuoloChiave, v.Chiave);
        nomeEsi_ << v.File;
    }
    elencoEsi_->setCurrentRow(-1);
    segnalazione_->setText(esito);
}

namespace {

// Opens table EEPROM of the archive and puts it on the row that a line was
// built from.
struct RigaArchivio {
    std::unique_ptr<platform::Database> db;
    std::unique_ptr<platform::Recordset> rs;
    bool aperto = false;
    bool trovata = false;
};

RigaArchivio CercoRiga(const Applicazione& app, const archivio::VoceElenco& voce)
{
    RigaArchivio r;
    const QString percorso = platform::TrovoVoce(platform::TrovoVoce(app.DirProgramma, QStringLiteral("ARCHIVI")),
                                                 QStringLiteral("ARCHIVIO.MDB"));
    if (!QFileInfo(percorso).isFile())
        return r;
    r.db = archivio::AproArchivio(percorso);
    if (!r.db)
        return r;
    r.rs = r.db->AproTabella(QStringLiteral("EEPROM"));
    if (!r.rs)
        return r;
    const archivio::Ricerca ricerca = archivio::CercoVoce(*r.rs, voce);
    r.aperto = ricerca != archivio::Ricerca::Fallita;
    r.trovata = ricerca == archivio::Ricerca::Trovata;
    return r;
}

}  // namespace

int MessaPOff::RigaScelta() const
{
    // The list's current row counts only when the installer selected it
    // (the list makes its first row current when it gets the focus).
    QListWidgetItem* voce = elencoEsi_->currentItem();
    return voce && voce->isSelected() ? elencoEsi_->currentRow() : -1;
}

void MessaPOff::ElencoEsi_Click()
{
    // A line picked while an image is open goes back to the list first, so
    // that the card never shows one entry over another's pages.
    if (ModoModifica())
        TornoElenco();
    const int i = RigaScelta();
    if (i < 0 || i >= nomeEsi_.size())
        return;
    RigaArchivio r = CercoRiga(app_, archivio::VoceDi(elencoEsi_->model()->index(i, 0), nomeEsi_[i]));
    if (!r.aperto) {
        segnalazione_->setText(app_.Testo(362));
        return;
    }
    if (!r.trovata)
        return;
    for (int k = 0; k < 9; ++k)
        infScheda_[size_t(k)]->setText(TestoCampo(*r.rs, ColonneScheda[k]));
    const int tipo = std::max(0, archivio::TipoScheda(r.rs->Valore(QStringLiteral("TIPOEE"))));
    tE_->setText(DescrTipoEE(tipo));
    codTipoC_->setText(QString::number(tipo));
}

void MessaPOff::Seleziona_Click()
{
    segnalazione_->clear();
    cartelle_->hide();
    cartelle_->setEnabled(false);
    scheda_->setEnabled(true);
    scheda_->show();
    const int i = RigaScelta();
    if (i < 0 || i >= nomeEsi_.size()) {
        platform::Beep();
        segnalazione_->setText(app_.Testo(595));
        return;
    }
    RigaArchivio r = CercoRiga(app_, archivio::VoceDi(elencoEsi_->model()->index(i, 0), nomeEsi_[i]));
    if (!r.aperto) {
        // The archive is missing, locked or damaged.
        segnalazione_->setText(app_.Testo(362));
        return;
    }
    std::optional<QString> file;
    if (r.trovata)
        file = archivio::FileScheda(app_.DirProgramma, archivio::Genere::Immagine, TestoCampo(*r.rs, "MARCA"),
                                    TestoCampo(*r.rs, "MODELLO"), TestoCampo(*r.rs, "FILE"));
    platform::ErroreSistema errore;
    const std::optional<QString> testo = file ? LeggoImmagineOff(*file, &errore) : std::nullopt;
    r.rs.reset();
    r.db.reset();
    if (!testo) {
        // No such file, or one that cannot be read: the system says why.
        platform::Beep();
        MostroTestoFile(segnalazione_,
                        !file || errore.Assente() ? TestoFile(app_.Testo(313)) : TestoAccessoFile(app_, errore));
        return;
    }
    nomeFileEE_ = *file;
    labF_->setText(nomeFileEE_);
    immagineEE_ = *testo;

    const ::ImmagineEE immagine = ::ImmagineEE::DaTestoLibero(immagineEE_);
    contesto_ = ContestoImmagine(immagine, &app_);
    vista_ = DecodificoImmagineOff(immagine, contesto_, tabelleOff_);
    link_.SogliaGiriCommutazione = vista_.sogliaGiriCommutazione;
    scelti_.clear();
    MostroVista(vista_);
    MostroSolaLettura(vista_.solaLettura);
    for (PaginaTaratura* p : pagineT_) {
        p->ChiudoGriglie();
        p->ChiudoPannelli();
    }
    ModoEdit();
    ImmagineIntera(app_, segnalazione_, immagineEE_);
}

// ---- Saving ----------------------------------------------------------------------------

void MessaPOff::MostroErrore(const EsitoOff& esito)
{
    segnalazione_->setText(app_.Testo(esito.messaggio));
    for (int n = 0; n < esito.campi.size(); ++n) {
        const CampoOff& c = esito.campi[n];
        const bool primo = n == 0;
        const int p = PaginaCampo(c);
        if (primo && p >= 0)
            cartelle_->setCurrentIndex(p);
        if (Taratura(c)) {
            pagineT_[size_t(p)]->MostroErrore(Rif(c), primo);
            continue;
        }
        if (!primo)
            continue;
        QWidget* w = Controllo(c);
        if (OrdineInvio::Sposto(w))
            continue;
        // A field hidden by its page's choice: the focus goes to the choice.
        if (Serie(c, SerieOff::EmuLambda))
            OrdineInvio::Sposto(Controllo({SerieOff::EmuLambda, 0}));
    }
}

bool MessaPOff::ControlloSalvataggio()
{
    segnalazione_->clear();
    if (!ImmagineIntera(app_, segnalazione_, immagineEE_))
        return false;
    for (PaginaTaratura* p : pagineT_) {
        p->ChiudoGriglie();
        p->ChiudoPannelli();
    }
    const EsitoOff esito = ControlloImmagineOff(tabelleOff_, Valori(), contesto_);
    if (!esito.Valido()) {
        MostroErrore(esito);
        return false;
    }
    return true;
}

bool MessaPOff::RifiutoSoloBloccati() const
{
    const EsitoOff esito = ControlloImmagineOff(tabelleOff_, Valori(), contesto_);
    return !esito.Valido() && !esito.campi.isEmpty()
           && std::none_of(esito.campi.cbegin(), esito.campi.cend(),
                           [this](const CampoOff& c) { return vista_.campi.value(c).modificabile; });
}

bool MessaPOff::ScrivoSalvataggio()
{
    const auto immagine = ::ImmagineEE::DaTesto(immagineEE_);
    if (!immagine)
        return false;
    SalvataggioOff s = PreparoSalvataggioOff(tabelleOff_, Valori(), contesto_, *immagine);
    const QString testo = Esadecimale(s.immagine);
    platform::ErroreSistema errore;
    if (!SalvoFileImmagine(app_.DirProgramma, nomeFileEE_, testo, &errore)) {
        // The archived file is as it was; the pages keep their marks. The
        // file that could not be written, and why.
        platform::Beep();
        MostroTestoFile(segnalazione_, TestoFileConMotivo(app_, app_.Testo(664), errore));
        return false;
    }
    // Only now the pages take the saved state.
    immagineEE_ = testo;
    tabelleOff_ = s.tabelle;
    vista_ = s.vista;
    scelti_.clear();
    MostroVista(vista_);
    return true;
}

bool MessaPOff::Salva_Click()
{
    if (!SalvataggioPermesso(contesto_) || app_.VersioneKepa)
        return false;
    if (!ControlloSalvataggio())
        return false;
    if (!ScrivoSalvataggio())
        return false;
    MostroMessaggio(app_, this, app_.Testo(661), 64, app_.Testo(170), 4);
    return true;
}

void MessaPOff::Rinomina_Click()
{
    // A save that would refuse what the installer can mend refuses before
    // any card is made. A refusal that lies only in locked values, which
    // nobody can mend here, does not stop the copy: no save runs, and the
    // new card gets the image as archived, as an image no save writes does.
    // Nothing is said of those values, and the page stays as it is.
    const bool salvo = SalvataggioPermesso(contesto_) && !app_.VersioneKepa && !RifiutoSoloBloccati();
    if (salvo ? !ControlloSalvataggio() : !ImmagineIntera(app_, segnalazione_, immagineEE_))
        return;
    QStringList scheda;
    for (QLabel* l : infScheda_)
        scheda << l->text();
    archivio::AltroF1 dialogo(app_, scheda, codTipoC_->text(), nullptr, this);
    dialogo.exec();
    if (app_.RispostaMessaggio == 6) {
        nomeFileEE_ = dialogo.LabF;
        labF_->setText(nomeFileEE_);
        labF_->adjustSize();
        // The card shows the car just filed.
        for (int k = 0; k < 9; ++k)
            infScheda_[size_t(k)]->setText(dialogo.Scheda->Valore(k).trimmed());
        // The checks passed above, so a save that fails here could not
        // write its files: that stays said unless the list has a fault of
        // its own to tell.
        const bool salvato = !salvo || Salva_Click();
        const QString messaggio = segnalazione_->text();
        CostruiscoElenco(true);
        if (!salvato && segnalazione_->text().isEmpty())
            segnalazione_->setText(messaggio);
    }
    activateWindow();
}

// ---- Keys and closing ----------------------------------------------------------------

void MessaPOff::reject()
{
    // Esc is the window's key for `Esci`.
}

void MessaPOff::closeEvent(QCloseEvent* evento)
{
    if (esci_->isEnabled())
        QDialog::closeEvent(evento);
    else
        evento->ignore();
}

bool MessaPOff::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        // The installer giving the list the focus returns to the list mode
        // in either mode. The window merely coming back to the front is not
        // that: in the list mode it keeps what Segnalazione says; in the edit
        // mode the list keeps no focus (a click on it has already returned
        // to the list), and the tabs take it.
        const auto ragione = static_cast<QFocusEvent*>(evento)->reason();
        if (oggetto == elencoEsi_) {
            if (ragione != Qt::ActiveWindowFocusReason && ragione != Qt::PopupFocusReason)
                TornoElenco();
            else if (ModoModifica())
                cartelle_->setFocus(ragione);
        } else if (oggetto == esci_) {
            pagineT_[3]->ChiudoGriglie();
        }
    } else if (evento->type() == QEvent::MouseButtonPress && oggetto == elencoEsi_->viewport() && ModoModifica()) {
        // A click on the list, also one that first brings the window to the
        // front and so gives the list its focus only with the activation.
        TornoElenco();
    }
    return QDialog::eventFilter(oggetto, evento);
}

bool MessaPOff::TastoPagina(const QKeyEvent* tasto)
{
    // Ctrl+Tab and Ctrl+PgDn go to the next page, Ctrl+Shift+Tab and
    // Ctrl+PgUp to the previous one, round the ends, wherever the focus is:
    // a field, a combo, a grid or the buttons.
    const auto modificatori = tasto->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modificatori == Qt::ControlModifier;
    int verso = 0;
    if ((tasto->key() == Qt::Key_Tab || tasto->key() == Qt::Key_Backtab)
        && (ctrl || modificatori == (Qt::ControlModifier | Qt::ShiftModifier)))
        verso = tasto->key() == Qt::Key_Backtab || !ctrl ? -1 : 1;
    else if (ctrl && (tasto->key() == Qt::Key_PageDown || tasto->key() == Qt::Key_PageUp))
        verso = tasto->key() == Qt::Key_PageDown ? 1 : -1;
    if (verso == 0 || !ModoModifica() || !cartelle_->isEnabled())
        return false;
    QPointer<QWidget> fuoco = focusWidget();
    righe_->Scorro(verso, true);
    // A control of the page left (or its grid) hid with it: the work goes
    // on at the new page's first field, or on the tabs of a page without one.
    if (fuoco && !fuoco->isVisible()) {
        if (QWidget* primo = OrdineInvio::Primo(cartelle_->currentWidget()))
            primo->setFocus(Qt::TabFocusReason);
        else
            cartelle_->setFocus(Qt::TabFocusReason);
    }
    return true;
}

bool MessaPOff::focusNextPrevChild(bool avanti)
{
    // Hiding or disabling the control that has the focus (a page left, a
    // panel or grid closed, the page of a refused value shown) moves the
    // focus on by itself. In the edit mode it goes to the tabs: only the
    // installer gives the list the focus, and that returns to the list mode.
    QWidget* fuoco = focusWidget();
    if (ModoModifica() && fuoco && (!fuoco->isVisible() || !fuoco->isEnabled()) && cartelle_->isEnabled()) {
        cartelle_->setFocus(avanti ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QDialog::focusNextPrevChild(avanti);
}
