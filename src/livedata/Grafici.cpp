#include "Grafici.h"

#include "BoxScala.h"
#include "CasellaValore.h"
#include "Disposizione.h"
#include "NomeCanale.h"
#include "PannelloGrafico.h"
#include "PannelloIndicatori.h"
#include "StatoLinkGrafici.h"
#include "SuperficieGrafico.h"
#include "VisteMemoria.h"

#include <Applicazione.h>
#include <Avvisi.h>
#include <CaricoBitmap.h>
#include <DatiVivi.h>
#include <Messaggio.h>
#include <RiprendoLavoro.h>

#include <algorithm>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>

namespace {

// Design size of the window and places of the value column, in twips.
constexpr double LarghezzaProgetto = 11880, AltezzaProgetto = 8595;
constexpr double BoxDatiSinistra = 120, BoxDatiAlto = 0;
constexpr double AltezzaDato = 285;
constexpr double AltezzaTasto = 375;
constexpr int RigheDati = 7;

}  // namespace

Grafici::Grafici(Applicazione& app, DatiVivi& dati, QWidget* parent) : QWidget(parent), app_(app), dati_(dati)
{
    setObjectName(QStringLiteral("Grafici"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::StrongFocus);

    Avviso = [this](const TestoFile& testo) {
        // While the program closes no later tick would show it: it waits for
        // the user now.
        if (app_.ChiusuraInCorso) {
            platform::Beep();
            MostroMessaggio(app_, this, testo, 48, app_.Testo(171), 4);
            return;
        }
        // After the tick that failed, over the main window as it is then. The
        // notice does not wait for the user and stays until closed: the
        // initial read that a reset comes with would sweep a task's window.
        QTimer::singleShot(0, this, [this, testo] {
            platform::Beep();
            MostroAvviso(app_, this, testo, 48, app_.Testo(171), 4);
        });
    };

    BoxDati = new QWidget(this);
    BoxDati->setObjectName(QStringLiteral("BoxDati"));
    QFont fDato = font();
    fDato.setPointSizeF(9.75);
    fDato.setBold(true);
    for (int i = 0; i < 16; ++i) {
        auto* d = new CasellaValore(i < RigheDati ? QColor(Qt::black) : QColor(255, 0, 0), BoxDati);
        d->setObjectName(QStringLiteral("DatiMot_%1").arg(i));
        d->setFont(fDato);
        d->hide();
        d->setEnabled(false);
        d->installEventFilter(this);
        DatiMot[size_t(i)] = d;

        auto* l = new QLabel(BoxDati);
        l->setObjectName(QStringLiteral("LabMot_%1").arg(i));
        l->setAlignment(Qt::AlignCenter);
        l->setTextFormat(Qt::PlainText);
        l->setStyleSheet(i < RigheDati ? QStringLiteral("QLabel { background: white; color: blue; }")
                                       : QStringLiteral("QLabel { background: rgb(255, 255, 192); border: 1px solid black; }"));
        l->hide();
        l->setEnabled(false);
        LabMot[size_t(i)] = l;
    }
    BoxCom = new PannelloIndicatori(BoxDati);
    BoxCom->setObjectName(QStringLiteral("BoxCom"));
    BoxCom->resize(BoxCom->sizeHint());

    for (int k = 0; k < 2; ++k) {
        auto* t = new QPushButton(this);
        t->setObjectName(QStringLiteral("Visualizzo_%1").arg(k));
        t->setFocusPolicy(Qt::NoFocus);
        // A grey graphical button: its face is a picture on the button's grey.
        t->setStyleSheet(QStringLiteral("QPushButton { background: rgb(192, 192, 192); border: 2px outset rgb(224, 224, 224); }"
                                        "QPushButton:pressed { border-style: inset; }"));
        connect(t, &QPushButton::clicked, this, [this, k] { Visualizzo_Click(k); });
        Visualizzo[size_t(k)] = t;
    }
    Visualizzo[0]->hide();
    Visualizzo[0]->setEnabled(false);

    for (int j = 0; j < 4; ++j) {
        auto* p = new PannelloGrafico(j, this);
        p->setObjectName(QStringLiteral("Pann_Grafico_%1").arg(j));
        p->hide();
        p->setEnabled(false);
        Pann_Grafico[size_t(j)] = p;
    }

    // The unit button lies a little into the charts' column: it stays on top.
    for (QPushButton* t : Visualizzo)
        t->raise();

    // The memory views' keys act wherever the main window's focus is: the
    // menu bar keeps it after a menu closed by Esc, and a window's own
    // shortcuts would hold only while the focus is inside the live window's
    // frame. AproVista checks that the window they belong to is in front.
    for (auto [tasto, vista] : {std::pair{Qt::Key_E, VisteMemoria::EEPROM}, std::pair{Qt::Key_R, VisteMemoria::RAM}}) {
        auto* scorciatoia = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | tasto), this);
        scorciatoia->setContext(Qt::ApplicationShortcut);
        scorciatoia->setAutoRepeat(false);
        connect(scorciatoia, &QShortcut::activated, this, [this, vista = vista] { AproVista(vista); });
    }

    Ridimensiono.setSingleShot(true);
    Ridimensiono.setInterval(20);
    connect(&Ridimensiono, &QTimer::timeout, this, &Grafici::Ridimensiono_Timer);

    resize(Px(LarghezzaProgetto), Px(AltezzaProgetto));
    DispongoDati(LarghezzaProgetto, AltezzaProgetto);
}

void Grafici::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (caricata_)
        return;
    caricata_ = true;
    Carico();
}

Grafici::~Grafici() = default;

void Grafici::ImpostoLampeggi(QTimer* lampeggio, QTimer* lampeggioC)
{
    lampeggio_ = lampeggio;
    lampeggioC_ = lampeggioC;
}

LedGrafici& Grafici::Led()
{
    return *BoxCom;
}

int Grafici::Px(double twips) const
{
    return int(std::lround(twips * logicalDpiX() / 1440.0));
}

double Grafici::Twips(int pixel) const
{
    return pixel * 1440.0 / logicalDpiX();
}

int Grafici::ModoDati() const
{
    return link_ ? link_->ModoDati() : -1;
}

void Grafici::Carico()
{
    const int lingua = 1000 * (app_.LinguaCorrente - 1);
    CaricoFacce(Visualizzo[1], 101 + lingua, 101 + lingua);
    CaricoFacce(Visualizzo[0], 102 + lingua, 102 + lingua);
    for (int i = 0; i < RigheDati; ++i) {
        LabMot[size_t(i)]->setText(NomeCanale(dati_.Canali[size_t(i)], dati_.UnitaCentralina));
        LabMot[size_t(i)]->adjustSize();
        LabMot[size_t(i)]->setEnabled(true);
        LabMot[size_t(i)]->show();
        DatiMot[size_t(i)]->setEnabled(true);
        DatiMot[size_t(i)]->show();
    }
    DispongoDati(Twips(width()), Twips(height()));
    BoxCom->MostroCommutatore(0);
    Visualizzo_Click(dati_.UnitaCentralina);
    Ridimensiono.start();
}

void Grafici::DispongoDati(double larghezzaTwips, double altezzaTwips)
{
    const double w = 0.17 * larghezzaTwips;
    const double h = 0.88 * altezzaTwips;
    BoxDati->setGeometry(Px(BoxDatiSinistra), Px(BoxDatiAlto), Px(w), Px(h));
    for (int i = 0; i < 16; ++i) {
        const int riga = dati_.Canali[size_t(i)].Riga;
        // The label's own flag: the whole window is disabled during the
        // initial read, and its labels must still be laid out then.
        if (!DatiMot[size_t(i)]->isEnabledTo(BoxDati) || riga < 0)
            continue;
        QLabel* d = DatiMot[size_t(i)];
        const double ld = 0.65 * w;
        // A fixed size: a new value every tick then never asks for a layout.
        d->move(Px(w / 2 - ld / 2), Px(riga * 0.113 * h + 0.075 * h));
        d->setFixedSize(Px(ld), Px(AltezzaDato));
        LabMot[size_t(i)]->move(0, Px(riga * 0.113 * h + 0.033 * h));
        CentroNome(i);
    }
    BoxCom->move(Px(w / 2) - BoxCom->width() / 2, Px(0.847 * h));
    for (QPushButton* t : Visualizzo) {
        t->setGeometry(Px(BoxDatiSinistra), Px(BoxDatiAlto + h), Px(w), Px(AltezzaTasto));
        t->setIconSize(t->size());
    }
}

bool Grafici::PrincipaleMassimizzata() const
{
    const QWidget* principale = window();
    return principale && principale->isMaximized();
}

void Grafici::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    if (!PrincipaleMassimizzata())
        return;
    if (auto* sotto = qobject_cast<QMdiSubWindow*>(parentWidget()); sotto && !sotto->isMaximized())
        sotto->showMaximized();
    if (DispongoPrincipale)
        DispongoPrincipale();
    const double w = Twips(width());
    const double h = Twips(height());
    // The chart table first: the names' room ends where the charts begin.
    dati_.PosizioniGrafici = CalcoloPosizioni(w, h);
    DispongoDati(w, h);
    Ridimensiono.start();
}

void Grafici::CentroNome(int i)
{
    // The name stands centred over its value box. Its room is the width of
    // the value column, less what the charts cover of it on the right (the
    // column reaches a little under the charts); a name longer than its room
    // (as in some languages) is set smaller rather than running under them.
    QLabel* l = LabMot[size_t(i)];
    const int centro = DatiMot[size_t(i)]->geometry().center().x();
    const int destra = qMin(BoxDati->width(), Px(dati_.PosizioniGrafici[0] - BoxDatiSinistra));
    const int spazio = 2 * qMax(0, qMin(centro, destra - 1 - centro));
    l->ensurePolished();
    QFont carattere = l->font();
    carattere.setPointSizeF(BoxDati->font().pointSizeF());
    const int margine = 4;
    while (QFontMetrics(carattere).horizontalAdvance(l->text()) + margine > spazio && carattere.pointSizeF() > 6)
        carattere.setPointSizeF(carattere.pointSizeF() - 0.5);
    l->setFont(carattere);
    const int larghezza = qMin(spazio, QFontMetrics(carattere).horizontalAdvance(l->text()) + margine);
    l->setGeometry(centro - larghezza / 2, l->y(), larghezza, QFontMetrics(carattere).height() + 2);
}

void Grafici::Visualizzo_Click(int k)
{
    if (k != 0 && k != 1)
        return;
    dati_.UnitaCentralina = k;
    Visualizzo[size_t(k)]->setEnabled(false);
    Visualizzo[size_t(k)]->hide();
    Visualizzo[size_t(1 - k)]->setEnabled(true);
    Visualizzo[size_t(1 - k)]->show();
    for (int i = 0; i < RigheDati; ++i) {
        LabMot[size_t(i)]->setText(NomeCanale(dati_.Canali[size_t(i)], k));
        CentroNome(i);
        DatiMot[size_t(i)]->clear();
    }
    ScrivoFileGrafici();
    for (int j = 0; j < 4; ++j) {
        const int c = dati_.CanaliGrafico[size_t(j)][0];
        if (c < 0)
            continue;
        PannelloGrafico* p = Pann_Grafico[size_t(j)];
        p->NomeC->setText(NomeCanale(dati_.Canali[size_t(c)], k));
        PreparoPannello(j, c);
        p->GraficoC->TolgoGrigliaOrizzontale();
        p->GraficoC->GrigliaOrizzontale(dati_.Canali[size_t(c)].Divisioni[size_t(k)], Qt::white);
        DisegnoScalaX(j);
        DisegnoScalaY(j, c);
    }
    RidisegnoGrafici();
}

void Grafici::DatiMot_Click(int i)
{
    ScelgoGrafico(i, 0);
}

bool Grafici::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(evento);
        for (int i = 0; i < 16; ++i) {
            QLabel* d = DatiMot[size_t(i)];
            if (oggetto == d && m->button() == Qt::LeftButton && d->rect().contains(m->position().toPoint())
                && d->isEnabled()) {
                DatiMot_Click(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

void Grafici::AproVista(VisteMemoria::Vista vista)
{
    if (!app_.VersioneRZT || !viste_ || !isActiveWindow())
        return;
    if (!viste_->ChiedoAccesso(vista))
        return;
    viste_->MostroVista(vista);
    // The main window comes back to the front with the live window holding
    // the focus, so that its keys work again at once; unless a new ECU's
    // read that closed the view waits for its OK: the keys go there.
    if (QWidget* principale = window(); principale != this && RiprendoLavoro(app_.Aperte, principale) != principale)
        return;
    setFocus(Qt::OtherFocusReason);
}

void Grafici::closeEvent(QCloseEvent* evento)
{
    if (!app_.ChiusuraInCorso) {
        for (const auto& g : dati_.CanaliGrafico) {
            if (g[0] >= 0) {
                evento->ignore();
                return;
            }
        }
    }
    dati_.GraficiAperti = false;
    evento->accept();
}

QString Grafici::PercorsoIni() const
{
    return app_.Percorso(QStringLiteral("VORK.INI"));
}
