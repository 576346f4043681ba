#include "Vork.h"

#include "Applicazione.h"
#include "AproSeriale.h"
#include "Comandi.h"
#include "Impostazioni.h"
#include "Lampeggio.h"
#include "MenuPrincipale.h"
#include "TraduzioneMenu.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QVBoxLayout>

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
    auto* riga = new QHBoxLayout(striscia);
    riga->setContentsMargins(4, 2, 4, 2);
    label1_ = new QLabel(striscia);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setTextFormat(Qt::PlainText);
    label1_->setMinimumWidth(100);
    label1_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto indicatore = [striscia](const char* nome) {
        auto* l = new QLabel(striscia);
        l->setObjectName(QString::fromLatin1(nome));
        l->setFixedSize(14, 14);
        l->setStyleSheet(QStringLiteral("background: white; border: 1px solid gray; border-radius: 7px;"));
        return l;
    };
    rxOK_ = indicatore("RxOK");
    rxKO_ = indicatore("RxKO");
    riga->addWidget(label1_, 1);
    riga->addWidget(rxOK_);
    riga->addWidget(rxKO_);
    colonna->addWidget(striscia);
    setCentralWidget(centro);

    visReg_ = new QLabel(this);
    visReg_->setObjectName(QStringLiteral("VisReg"));
    statusBar()->addWidget(visReg_);
}

void Vork::Carico()
{
    // Title, menus and toolbar in the current language and edition.
    TraduzioneMenu(app_, *this, *menu_);

    CreoConfSeriale(app_);
    AproSeriale(app_, telefono_);
    CreoIniDefault(app_);

    Elaborazione.start();
    visReg_->setText(app_.Testo(226));
}

void Vork::closeEvent(QCloseEvent* evento)
{
    // Closing from the system menu is never refused; the live window reads
    // this flag and closes with the main window.
    app_.ChiusuraInCorso = true;
    comandi_->PreparoUscita();
    evento->accept();
}
