#include "LeggoIn.h"

#include <Applicazione.h>
#include <DisabilitoPrincipale.h>
#include <Grafica.h>
#include <RiprendoLavoro.h>
#include <TengoInVista.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

LeggoIn::LeggoIn(const Applicazione& app, QWidget* principale)
    : QDialog(principale, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      aperte_(app.Aperte),
      principale_(principale),
      segnalazione_(new QLabel(this)),
      esci_(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("LeggoIn"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(app.Testo(320));
    auto px = [](double twips) { return platform::TwipsPixel(twips, 96); };
    QPalette grigio = palette();
    grigio.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(grigio);
    setAutoFillBackground(true);

    segnalazione_->setObjectName(QStringLiteral("Segnalazione"));
    segnalazione_->setGeometry(px(240), px(240), px(5655), px(495));
    segnalazione_->setAlignment(Qt::AlignCenter);
    segnalazione_->setWordWrap(true);
    segnalazione_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    esci_->setObjectName(QStringLiteral("Esci"));
    esci_->setGeometry(px(2520), px(960) - px(150), px(975), px(375));
    QFont grassetto = esci_->font();
    grassetto.setBold(true);
    esci_->setFont(grassetto);
    esci_->setEnabled(false);
    esci_->hide();
    connect(esci_, &QPushButton::clicked, this, &LeggoIn::Chiudo);
    // The design height includes the caption bar; the window is as high as
    // that leaves, and at least high enough to hold OK whole.
    setFixedSize(px(6120), std::max(px(1410) - px(300), esci_->geometry().bottom() + 1 + px(120)));

    DisabilitoPrincipale(app.Aperte, principale_);
    // Being a window of its own, it stays usable while its parent is disabled.
    setEnabled(true);
    // In the middle of the screen; beside a window that stays open through
    // the read (the off-line editor, a restore, the serial dialog, a
    // notice) and its questions, so that the read shows without covering
    // the window that has the keys.
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->geometry().center() - rect().center());
    new TengoInVista(this, principale_);
}

LeggoIn::~LeggoIn()
{
    if (principale_ && !chiusuraConsentita_)
        principale_->setEnabled(true);
}

void LeggoIn::Segnalazione(const QString& testo)
{
    // Never raised as it moves on: it stands clear of the window that has
    // the keys, whose questions come over it.
    segnalazione_->setText(testo);
}

void LeggoIn::MostroEsci()
{
    esci_->setEnabled(true);
    esci_->show();
    esci_->setFocus();
    // OK is the only way back to the main window: the keys come here at
    // once, unless a window that stays through the read is open over the
    // main window (the off-line editor, a restore, the serial dialog, a
    // question of theirs, a notice of the program). That one keeps them,
    // also when the window system has let them fall on the disabled main
    // window meanwhile, and this window stays clear of it until it closes,
    // when the keys come here.
    QWidget* lavoro = FinestraDiRipresa(aperte_, principale_, this);
    if (lavoro == principale_) {
        raise();
        activateWindow();
    } else if (lavoro) {
        lavoro->activateWindow();
    }
}

void LeggoIn::Chiudo()
{
    chiusuraConsentita_ = true;
    if (principale_)
        principale_->setEnabled(true);
    close();
    // The keys go where the work resumes: a window that stayed through the
    // read, or the main window and its menus. Also when the window system
    // has not yet said that this one had them.
    RiprendoLavoro(aperte_, principale_);
}

void LeggoIn::closeEvent(QCloseEvent* evento)
{
    // No close box: the window goes only through OK or when the link closes it.
    if (!chiusuraConsentita_) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void LeggoIn::keyPressEvent(QKeyEvent* evento)
{
    // Esc must not dismiss it either.
    if (evento->key() == Qt::Key_Escape) {
        evento->ignore();
        return;
    }
    QDialog::keyPressEvent(evento);
}

ServiziMemoriaProgramma::ServiziMemoriaProgramma(Applicazione& app, QWidget* principale)
    : app_(app), principale_(principale)
{
}

FinestraLeggoIn* ServiziMemoriaProgramma::AproLeggoIn()
{
    // A window the installer works in over the main window (the off-line
    // editor, a question, a notice) keeps the keys: the read's window comes
    // up without them, and a window system that hands them to it all the
    // same gives them back, since a modal window would leave them where
    // nothing takes them. Which window that is, the program knows: a
    // notice just shown may not be active yet on a busy machine.
    const QPointer<QWidget> lavoro = FinestraDiRipresa(app_.Aperte, principale_);
    const bool altra = lavoro && lavoro != principale_;
    auto* finestra = new LeggoIn(app_, principale_);
    app_.Aperte.Apro(finestra);
    finestra->setAttribute(Qt::WA_ShowWithoutActivating, altra);
    finestra->show();
    if (altra && lavoro)
        lavoro->activateWindow();
    return finestra;
}
