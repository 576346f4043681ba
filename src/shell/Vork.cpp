#include "Vork.h"

#include "Applicazione.h"
#include "AproSeriale.h"
#include "Comandi.h"
#include "Finestre.h"
#include "Impostazioni.h"
#include "Lampeggio.h"
#include "MenuPrincipale.h"
#include "RiprendoLavoro.h"
#include "TestoRicezione.h"
#include "TraduzioneMenu.h"

#include <ServiziMemoria.h>

#include <PortaComm.h>

#include <QCloseEvent>
#include <QDialog>
#include <QMdiSubWindow>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Holds the receive text outside any layout and keeps it at its own size:
// a text that changes on every tick then never lays the window out again.
class PostoEtichetta : public QWidget {
public:
    PostoEtichetta(QWidget* parent) : QWidget(parent) {}
    QWidget* etichetta = nullptr;

protected:
    void resizeEvent(QResizeEvent* evento) override
    {
        QWidget::resizeEvent(evento);
        if (etichetta)
            etichetta->setFixedSize(size());
    }
};

// A receive indicator: a small disc of one colour with a grey rim.
QPixmap DisegnoSpia(ColoreSpia colore)
{
    const QColor tinta = colore == ColoreSpia::Verde  ? QColor(0, 192, 0)
                         : colore == ColoreSpia::Rosso ? QColor(Qt::red)
                                                       : QColor(Qt::white);
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::gray, 1));
    p.setBrush(tinta);
    p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    return pm;
}

// The indicators blink with the live frames: each colour is drawn once.
const QPixmap& Spia(ColoreSpia colore)
{
    static const QPixmap spie[] = {DisegnoSpia(ColoreSpia::Bianco), DisegnoSpia(ColoreSpia::Verde),
                                   DisegnoSpia(ColoreSpia::Rosso)};
    return spie[colore == ColoreSpia::Verde ? 1 : colore == ColoreSpia::Rosso ? 2 : 0];
}

}  // namespace

Vork::Vork(Applicazione& app, platform::PortaComm& telefono, QWidget* parent)
    : QMainWindow(parent), app_(app), telefono_(telefono), area_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("Vork"));
    Elaborazione.setInterval(100);
    connect(&Elaborazione, &QTimer::timeout, this, &Vork::Tick);
    CostruiscoStriscia();
    menu_ = std::make_unique<MenuPrincipale>(*this);
    comandi_ = new Comandi(app_, *this, *menu_, telefono_, visReg_);
    lampeggi_ = new Lampeggi(this);
    // A line that hangs up has closed the port; the serial dialog or a new
    // start opens it again.
    connect(&telefono_, &platform::PortaComm::lineaCaduta, this, [this] {
        comandi_->LineaCaduta();
        SegnaloErroreSeriale(app_);
        // The system's box stood over every window: the keys go back where
        // the work resumes, the initial read's OK among them.
        RiprendoLavoro(app_.Aperte, this);
    });
    resize(1024, 740);
}

Vork::~Vork() = default;

void Vork::CostruiscoStriscia()
{
    auto* centro = new QWidget(this);
    auto* colonna = new QVBoxLayout(centro);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(area_, 1);

    // Bottom strip: the raw receive buffer and the two receive indicators.
    auto* striscia = new QWidget(centro);
    striscia->setObjectName(QStringLiteral("Diagnosi"));
    auto* riga = new QHBoxLayout(striscia);
    riga->setContentsMargins(4, 2, 4, 2);
    // The raw receive buffer changes on every tick: its label is kept out of
    // the strip's layout.
    auto* posto = new PostoEtichetta(striscia);
    label1_ = new TestoRicezione(posto);
    posto->etichetta = label1_;
    label1_->setObjectName(QStringLiteral("Label1"));
    posto->setMinimumWidth(100);
    posto->setFixedHeight(label1_->sizeHint().height());
    posto->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto indicatore = [striscia](const char* nome) {
        auto* l = new QLabel(striscia);
        l->setObjectName(QString::fromLatin1(nome));
        l->setFixedSize(14, 14);
        // It fills its own ground, the strip's colour, so a blink repaints
        // the indicator alone, not the strip and the window beneath it.
        l->setAutoFillBackground(true);
        l->setPixmap(Spia(ColoreSpia::Bianco));
        return l;
    };
    rxOK_ = indicatore("RxOK");
    rxKO_ = indicatore("RxKO");
    riga->addWidget(posto, 1);
    riga->addWidget(rxOK_);
    riga->addWidget(rxKO_);
    colonna->addWidget(striscia);
    setCentralWidget(centro);

    visReg_ = new QLabel(this);
    visReg_->setObjectName(QStringLiteral("VisReg"));
    statusBar()->addWidget(visReg_);
}

void Vork::Carico(bool portaAperta)
{
    // Title, menus and toolbar in the current language and edition.
    TraduzioneMenu(app_, *this, *menu_);
    auto passo = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    passo(Passi.CreoArchivi);
    passo(Passi.InizializzoDati);
    if (!portaAperta) {
        CreoConfSeriale(app_);
        AproSeriale(app_, telefono_);
    }
    CreoIniDefault(app_);
    passo(Passi.InizializzoConversioni);
    Elaborazione.start();
    passo(Passi.MostroGrafici);
    visReg_->setText(app_.Testo(226));
}

void Vork::Mostro()
{
    MostroMassimizzata(this);
}

void Vork::MostroRicezione(const QByteArray& buffer)
{
    // Only the head of a long buffer can be seen on the strip; laying out
    // the whole of it every tick would cost more than the tick itself.
    label1_->Imposto(buffer.left(512));
}

void Vork::ColoroSpie(ColoreSpia ok, ColoreSpia ko)
{
    auto coloro = [](QLabel* spia, ColoreSpia colore) {
        if (spia->pixmap().cacheKey() != Spia(colore).cacheKey())
            spia->setPixmap(Spia(colore));
    };
    coloro(rxOK_, ok);
    coloro(rxKO_, ko);
}

void Vork::AbilitoPrincipale(bool abilitata)
{
    setEnabled(abilitata);
}

void Vork::AbilitoMenu(bool abilita, bool forza, bool eepromValida)
{
    comandi_->AbilitoMenu(abilita, forza, eepromValida);
}

void Vork::ChiudoSecondarie()
{
    const QWidget* grafici = comandi_->Grafici;
    for (QMdiSubWindow* sotto : area_->subWindowList())
        if (sotto->widget() != grafici)
            sotto->close();
    for (QObject* aperta : app_.Aperte.DaChiudere()) {
        auto* finestra = qobject_cast<QWidget*>(aperta);
        if (!finestra || finestra == this || finestra == grafici || !finestra->isVisible())
            continue;
        if (auto* leggoIn = dynamic_cast<FinestraLeggoIn*>(finestra)) {
            leggoIn->Chiudo();
        } else if (auto* dialogo = qobject_cast<QDialog*>(finestra)) {
            dialogo->done(QDialog::Rejected);  // ends its exec() loop
            dialogo->hide();
        } else {
            finestra->close();
        }
    }
}

void Vork::closeEvent(QCloseEvent* evento)
{
    // Closing from the system menu is never refused; the live window reads
    // this flag and closes with the main window.
    app_.ChiusuraInCorso = true;
    comandi_->PreparoUscita();
    evento->accept();
}
