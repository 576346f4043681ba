#include "ModDati.h"

#include "TabellaVariabili.h"
#include "VistaMemoria.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <Avvisi.h>
#include <Collegamento.h>
#include <Facce.h>
#include <Finestre.h>
#include <Grafica.h>
#include <Trame.h>

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

ModDati::ModDati(const Applicazione& app, Collegamento& link, VistaMemoria& vista, QWidget* genitore)
    : QDialog(genitore), app_(app), link_(link), vista_(vista)
{
    setObjectName(QStringLiteral("ModDati"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SfondoBianco(this);

    Indirizzo = new QLabel(this);
    Indirizzo->setObjectName(QStringLiteral("Indirizzo"));
    Indirizzo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Indirizzo->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    Dato = new QLineEdit(this);
    Dato->setObjectName(QStringLiteral("Dato"));
    Dato->setMaxLength(2);
    Dato->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Dato->setFixedWidth(platform::TwipsX(1500, *this));
    LabEE = new QLabel(QStringLiteral("HEX"), this);
    LabEE->setObjectName(QStringLiteral("LabEE"));
    LabEE->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    Lungh = new QLabel(this);
    Lungh->setObjectName(QStringLiteral("Lungh"));
    Lungh->hide();
    EtichettaSegnalazione = new QLabel(this);
    EtichettaSegnalazione->setObjectName(QStringLiteral("Segnalazione"));
    EtichettaSegnalazione->setAlignment(Qt::AlignCenter);
    EtichettaSegnalazione->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    Salva = CreoTasto(app, this, QStringLiteral("Salva"), QString(), 107);
    Esci = CreoTasto(app, this, QStringLiteral("Esci"), QString(), 103);
    connect(Salva, &QPushButton::clicked, this, &ModDati::Salva_Click);
    connect(Esci, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(Dato, &QLineEdit::editingFinished, this, &ModDati::Completo);

    auto* campo = new QHBoxLayout;
    campo->addWidget(Indirizzo, 1);
    campo->addWidget(Dato);
    campo->addWidget(LabEE);
    auto* tasti = new QHBoxLayout;
    tasti->addStretch();
    tasti->addWidget(Salva);
    tasti->addSpacing(platform::TwipsX(600, *this));
    tasti->addWidget(Esci);
    tasti->addStretch();
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(campo);
    colonna->addWidget(EtichettaSegnalazione);
    colonna->addLayout(tasti);

    new AnteprimaTasti(this, [this](QKeyEvent* t) { return Tasto(t); });
    DimensionoCentrato(this, 4200, 1900);
}

bool ModDati::Esadecimale() const
{
    return !LabEE->isHidden();
}

void ModDati::Imposto(char memo, int cella, int indirizzo, int codice, int numByte, int modo, const QString& testo,
                      const QString& nome)
{
    memo_ = memo;
    cella_ = cella;
    indirizzo_ = indirizzo;
    numByte_ = numByte;
    Lungh->setText(QString::number(codice));
    // Pasted text and edits go through the rule of what the field may hold
    // (in decimal, a negative value as the view shows it).
    QRegularExpression regola;
    if (modo == ModoEsadecimale) {
        Dato->setMaxLength(2 * numByte);
        LabEE->show();
        regola.setPattern(QStringLiteral("[0-9A-Fa-f]*"));
    } else {
        Dato->setMaxLength(LunghezzaDecimale);
        LabEE->hide();
        regola.setPattern(QStringLiteral("-?[0-9]*"));
    }
    Dato->setValidator(new QRegularExpressionValidator(regola, Dato));
    Dato->setText(testo);
    Indirizzo->setText(nome + QStringLiteral(" : "));
}

void ModDati::Completo()
{
    const QString t = Dato->text().trimmed();
    if (Esadecimale())
        Dato->setText(t.rightJustified(Dato->maxLength(), u'0').right(Dato->maxLength()).toUpper());
    else
        Dato->setText(t);
}

bool ModDati::Tasto(QKeyEvent* t)
{
    if (t->key() == Qt::Key_Escape) {
        // No close box and no keys of its own: Esc does nothing.
        return true;
    }
    if (QApplication::focusWidget() != Dato)
        return false;
    if (t->key() == Qt::Key_Space) {
        Dato->clear();
        return true;
    }
    // Only digits are typed: a minus stands in the field only as part of a
    // negative value the view showed, which can still be edited.
    if (t->text() == QStringLiteral("-"))
        return true;
    // Enter alone saves; with Shift, Ctrl or Alt it does nothing.
    if (t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter) {
        if (!TastoSemplice(t, t->key()))
            return true;
        Completo();
        Salva->setFocus();
        if (Salva->isEnabled())
            Salva->click();
        return true;
    }
    return false;
}

void ModDati::Salva_Click()
{
    Completo();
    EtichettaSegnalazione->clear();
    const QString testo = Dato->text().trimmed();
    const auto cifre = CifreDaTesto(testo, Esadecimale() ? ModoEsadecimale : ModoDecimale, numByte_);
    if (!cifre) {
        // An empty field, a lone sign or a value the cell cannot hold.
        platform::Beep();
        Dato->setFocus();
        return;
    }
    if (!vista_.DaCentralina()) {
        // An image opened from a file: only the file changes. The RAM view's
        // values always come from the ECU.
        if (memo_ != 'F')
            return;
        if (vista_.ScrivoCella(cella_, *cifre, testo, true))
            done(QDialog::Accepted);
        return;
    }
    if (PortaAperta && !PortaAperta()) {
        // The value cannot reach the ECU: nothing is sent or stored, and the
        // installer is told why.
        platform::Beep();
        vista_.Segnalazione(app_.Testo(669));
        Dato->setFocus();
        return;
    }
    const QByteArray trama = trame::ScritturaHex(memo_ == 'F' ? 'I' : 'W', indirizzo_, cifre->toLatin1());
    Collegamento::OpzioniInvio opzioni;
    opzioni.FermoWatchdog = false;  // the next live frame stops it
    cifreInviate_ = *cifre;
    testoInviato_ = testo;
    link_.IndirizzoCorrente = indirizzo_;
    if (link_.AvvioScambio(memo_ == 'F' ? StatoScritturaCellaEE : StatoScritturaCellaRAM, trama, this, opzioni))
        Abilito(false);
}

void ModDati::Segnalazione(const QString& testo)
{
    vista_.Segnalazione(testo);
}

void ModDati::Abilito(bool abilitata)
{
    Dato->setEnabled(abilitata);
    Salva->setEnabled(abilitata);
    Esci->setEnabled(abilitata);
}

void ModDati::Chiudo()
{
    done(QDialog::Rejected);
}

void ModDati::ScritturaConfermata()
{
    // The ECU holds the value: table and box take it even when the file
    // cannot (the view then says so).
    vista_.ScrivoCella(cella_, cifreInviate_, testoInviato_, false);
    done(QDialog::Accepted);
}

void ModDati::reject()
{
    // Only Esci, the end of a write, or the link's loss close the editor.
}

void ModDati::closeEvent(QCloseEvent* evento)
{
    ChiusuraConEsci(this, evento, Esci);
}
