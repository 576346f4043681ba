#include "PassWord.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <Facce.h>
#include <Finestre.h>
#include <Grafica.h>

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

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
        parolaChiave_ = PassW->text().trimmed().toUpper();
        PassW->clear();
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

PassWord::~PassWord()
{
    Dimentico();
}

void PassWord::Dimentico()
{
    parolaChiave_.fill(u' ');
    parolaChiave_.clear();
}

bool PassWord::Tasto(QKeyEvent* t)
{
    const bool invio = t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter;
    if (!invio)
        return false;
    // Enter in the field moves to OK; on OK it presses it.
    if (QApplication::focusWidget() == PassW)
        TastoOK->setFocus();
    else if (QApplication::focusWidget() == TastoOK)
        TastoOK->click();
    else if (QApplication::focusWidget() == Esci)
        Esci->click();
    return true;
}

void PassWord::reject()
{
    // F1 and Esc do nothing here.
}

void PassWord::closeEvent(QCloseEvent* evento)
{
    if (!chiusuraConsentita_) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}
