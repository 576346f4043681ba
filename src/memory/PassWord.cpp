/*
 * Asks for a short access code and either hands it to the caller or has it checked in the
 * background. Without a check, OK keeps the code and closes. With one, AvvioVerifica passes copies
 * of the check and the code to a pool thread, and a watcher brings the verdict back to the
 * window's own thread, which then closes it. FineAttesa undoes the waiting state and runs on every
 * way out, so a verdict that arrives late finds no receiver.
 */
#include "PassWord.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <Avvisi.h>
#include <Facce.h>
#include <Finestre.h>
#include <Grafica.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QThreadPool>
#include <QVBoxLayout>

#include <initializer_list>
#include <memory>

PassWord::PassWord(const Applicazione& app, QWidget* genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("PassWord"));
    setWindowTitle(app.Testo(506));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SfondoBianco(this);

    LabPass = new QLabel(app.Testo(507), this);
    LabPass->setObjectName(QStringLiteral("LabPass"));
    LabPass->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabPass->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    PassW = new QLineEdit(this);
    PassW->setObjectName(QStringLiteral("PassW"));
    PassW->setEchoMode(QLineEdit::Password);
    PassW->setMaxLength(6);
    PassW->setStyleSheet(QStringLiteral("font-weight: bold;"));
    PassW->setFixedWidth(platform::TwipsX(1575, *this));
    // Typed and pasted text alike: letters and digits only.
    PassW->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,6}")), PassW));

    TastoOK = CreoTasto(app, this, QStringLiteral("TastoOK"), QStringLiteral("F1"), 125);
    Esci = CreoTasto(app, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);
    connect(TastoOK, &QPushButton::clicked, this, [this] {
        // Read before the field is emptied: "ab12" is kept as "AB12".
        parolaChiave_ = PassW->text().trimmed().toUpper();
        PassW->clear();
        if (Verifica) {
            AvvioVerifica();
            return;
        }
        chiusuraConsentita_ = true;
        done(QDialog::Accepted);
    });
    connect(Esci, &QPushButton::clicked, this, [this] {
        Dimentico();
        PassW->clear();
        chiusuraConsentita_ = true;
        done(QDialog::Rejected);
    });

    auto* campo = new QHBoxLayout;
    campo->addWidget(LabPass, 1);
    campo->addWidget(PassW);
    auto* tasti = new QHBoxLayout;
    tasti->addStretch();
    tasti->addWidget(TastoOK);
    tasti->addSpacing(platform::TwipsX(825, *this));
    tasti->addWidget(Esci);
    tasti->addStretch();
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(campo);
    colonna->addLayout(tasti);

    new AnteprimaTasti(this, [this](QKeyEvent* t) { return Tasto(t); });
    DimensionoCentrato(this, 3975, 1560);
    PassW->setFocus();
}

// A window destroyed during a check gives back the hourglass and cuts the watcher's signal first.
// The worker can run on, since it holds only copies and never touches the window.
PassWord::~PassWord()
{
    FineAttesa();
    Dimentico();
}

void PassWord::AvvioVerifica()
{
    if (attesa_)
        return;
    attesa_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{PassW, TastoOK, Esci})
        w->setEnabled(false);
    // Noted before the hourglass is shown, so that FineAttesa removes it only if this check put it
    // up.
    clessidra_ = !platform::ClessidraVisibile();
    platform::Clessidra(true);
    // Shared, so that the move-only promise lives on in the worker after this function returns.
    auto promessa = std::make_shared<QPromise<bool>>();
    auto* osservatore = new QFutureWatcher<bool>(this);
    osservatore_ = osservatore;
    connect(osservatore, &QFutureWatcherBase::finished, this, [this, osservatore] {
        // The verdict is read while the watcher is at hand. A wrong code also ends in Accepted, so
        // the caller must look at Valido().
        valido_ = osservatore->result();
        FineAttesa();
        chiusuraConsentita_ = true;
        done(QDialog::Accepted);
    });
    // Set after the connection, so that the finished signal cannot be missed however quick the
    // check is.
    osservatore->setFuture(promessa->future());
    // The code goes along with the check; the window keeps none.
    QThreadPool::globalInstance()->start([promessa, verifica = Verifica, parola = parolaChiave_]() mutable {
        promessa->start();
        promessa->addResult(verifica(parola));
        parola.fill(u' ');
        promessa->finish();
    });
    // The task has its own copy by now. After a check ParolaChiave() is therefore empty, and only
    // Valido() tells the outcome.
    Dimentico();
}

// May be called again: the end of a check calls it directly and once more through done, where
// attesa_ is already false. The watcher is only disconnected, not deleted, because this can run
// inside its own signal; as a child of the window it goes with it.
void PassWord::FineAttesa()
{
    if (!attesa_)
        return;
    attesa_ = false;
    if (osservatore_)
        osservatore_->disconnect(this);
    osservatore_ = nullptr;
    if (clessidra_)
        platform::Clessidra(false);
    clessidra_ = false;
}

void PassWord::done(int esito)
{
    // Closed while the check runs (a link loss closes every task window):
    // the verdict that comes later goes nowhere.
    FineAttesa();
    QDialog::done(esito);
}

void PassWord::Dimentico()
{
    parolaChiave_.fill(u' ');
    parolaChiave_.clear();
}

bool PassWord::Tasto(QKeyEvent* t)
{
    // Enter in the field moves to OK, which the next Enter presses.
    const bool invio = t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter;
    if (!invio || QApplication::focusWidget() != PassW)
        return false;
    TastoOK->setFocus();
    return true;
}

void PassWord::reject()
{
    // F1 and Esc do nothing here.
}

void PassWord::closeEvent(QCloseEvent* evento)
{
    // The flag is raised only by OK, Esci and the end of a check, just before they call done.
    if (!chiusuraConsentita_) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}
