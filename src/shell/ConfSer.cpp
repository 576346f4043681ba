#include "ConfSer.h"

#include "AnteprimaTasti.h"
#include "Applicazione.h"
#include "AproSeriale.h"
#include "Facce.h"
#include "Finestre.h"
#include "Impostazioni.h"
#include "Messaggio.h"
#include "Routine.h"

#include <Avvisi.h>
#include <Profilo.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

const char* const ParoleParita[3] = {"NESSUNA", "PARI", "DISPARI"};

}  // namespace

ConfSer::ConfSer(Applicazione& app, platform::PortaComm& telefono, QWidget* genitore)
    : QDialog(genitore), app_(app), telefono_(telefono)
{
    setObjectName(QStringLiteral("ConfSer"));
    SenzaRiduzione(this);
    SfondoBianco(this);

    auto* griglia = new QGridLayout;
    griglia->setHorizontalSpacing(8);
    griglia->setVerticalSpacing(6);
    auto lista = [this](const char* nome, const QStringList& voci) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(voci);
        return c;
    };
    QStringList porte;
    for (int i = 1; i <= 10; ++i)
        porte << QStringLiteral("COM%1").arg(i);
    Seriali = lista("Seriali", porte);
    BaudRate = lista("BaudRate", {"4800", "9600", "19200", "38400"});
    Parita = lista("Parita", {app.Testo(340), app.Testo(341), app.Testo(342)});
    BitDati = lista("BitDati", {"7", "8"});
    BitStop = lista("BitStop", {"1", "1.5", "2"});
    QComboBox* liste[5] = {Seriali, BaudRate, Parita, BitDati, BitStop};
    for (int i = 0; i < 5; ++i) {
        LabSer[i] = new QLabel(app.Testo(335 + i), this);
        LabSer[i]->setObjectName(QStringLiteral("LabSer_%1").arg(i));
        LabSer[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LabSer[i]->setStyleSheet(QStringLiteral("color: blue;"));
        griglia->addWidget(LabSer[i], i, 0);
        griglia->addWidget(liste[i], i, 1);
    }

    Salva = CreoTasto(app, this, QStringLiteral("Salva"), QStringLiteral("F1"), 107);
    Esci = CreoTasto(app, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);
    auto* tasti = new QHBoxLayout;
    tasti->addStretch();
    tasti->addWidget(Salva);
    tasti->addStretch();
    tasti->addWidget(Esci);
    tasti->addStretch();
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(griglia);
    colonna->addStretch();
    colonna->addLayout(tasti);

    connect(Salva, &QPushButton::clicked, this, &ConfSer::Salva_Click);
    connect(Esci, &QPushButton::clicked, this, &ConfSer::Esci_Click);

    // Choices from the stored settings; a value not in its list leaves that
    // list without a choice.
    Seriali->setCurrentIndex(CercoInLista(app.Config.Com, porte));
    BaudRate->setCurrentIndex(CercoInLista(app.Config.BaudRate, {"4800", "9600", "19200", "38400"}));
    BitDati->setCurrentIndex(CercoInLista(QString::number(app.Config.BitDati), {"7", "8"}));
    BitStop->setCurrentIndex(CercoInLista(app.Config.BitStop, {"1", "1.5", "2"}));
    const QString parita = app.Config.Parita.trimmed().toUpper();
    Parita->setCurrentIndex(parita == u"PARI" ? 1 : parita == u"DISPARI" ? 2 : 0);
    Modificato = false;

    Scelta(Seriali, [this] { return app_.Config.Com; });
    Scelta(BaudRate, [this] { return app_.Config.BaudRate; });
    Scelta(Parita, [this] { return app_.Config.Parita; });
    Scelta(BitDati, [this] { return QString::number(app_.Config.BitDati); });
    Scelta(BitStop, [this] { return app_.Config.BitStop; });

    new AnteprimaTasti(this, [this](QKeyEvent* t) { return Tasto(t); });
    DimensionoCentrato(this, 3555, 3195);
}

void ConfSer::Scelta(QComboBox* lista, std::function<QString()> memorizzato)
{
    // A pick marks the dialog as changed when the shown text differs from the
    // setting stored now: a save the port refused has already stored the new
    // values.
    connect(lista, &QComboBox::activated, this, [this, lista, memorizzato = std::move(memorizzato)] {
        if (lista->currentText().trimmed().compare(memorizzato().trimmed(), Qt::CaseInsensitive) != 0)
            Modificato = true;
    });
}

bool ConfSer::Tasto(QKeyEvent* t)
{
    if (PremoConTasto(t, Qt::Key_F1, Salva) || PremoConTasto(t, Qt::Key_Escape, Esci))
        return true;
    const bool invio = t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter;
    // Enter presses the button that has the focus, as Space does: the list
    // order ends on Salva.
    if (auto* tasto = qobject_cast<QPushButton*>(focusWidget()); tasto && invio) {
        if (tasto->isEnabled())
            tasto->click();
        return true;
    }
    auto* lista = qobject_cast<QComboBox*>(focusWidget());
    if (!lista)
        return false;
    if (invio) {
        QWidget* ordine[6] = {Seriali, BaudRate, Parita, BitDati, BitStop, Salva};
        for (int i = 0; i < 5; ++i)
            if (ordine[i] == lista)
                ordine[i + 1]->setFocus();
        return true;
    }
    // Typing never changes a choice: only the arrows and the mouse do.
    const QString testo = t->text();
    return !testo.isEmpty() && testo.at(0).isPrint();
}

int ConfSer::SalvoConfSeriale()
{
    const int indice = Parita->currentIndex();
    const QString parola = QString::fromLatin1(ParoleParita[(indice == 1 || indice == 2) ? indice : 0]);
    const QString ini = app_.Percorso(QStringLiteral("CONFIG.INI"));
    const QString sezione = QStringLiteral("SERIALE");
    // A list without a choice keeps the stored value of its key.
    auto scrivo = [&](const char* chiave, const QComboBox* lista) {
        if (lista->currentIndex() >= 0)
            platform::writeProfileString(ini, sezione, QString::fromLatin1(chiave), lista->currentText().trimmed());
    };
    scrivo("COM", Seriali);
    scrivo("BAUD_RATE", BaudRate);
    scrivo("BIT_DATI", BitDati);
    platform::writeProfileString(ini, sezione, QStringLiteral("PARITA"), parola);
    scrivo("BIT_STOP", BitStop);
    Modificato = false;
    LeggoConfSeriale(app_);
    return AproSeriale(app_, telefono_);
}

void ConfSer::Salva_Click()
{
    if (SalvoConfSeriale() != 0)
        return;
    Modificato = false;
    done(QDialog::Accepted);
}

bool ConfSer::Uscita()
{
    if (Modificato) {
        platform::Beep();
        app_.TestoMsg = app_.Testo(510);
        app_.TitoloMsg = app_.Testo(170);
        if (MostroMessaggio(app_, this, app_.TestoMsg, 36, app_.TitoloMsg, 4) == 6 && SalvoConfSeriale() == -1)
            return false;
    }
    Modificato = false;
    return true;
}

void ConfSer::Esci_Click()
{
    if (Uscita())
        done(QDialog::Rejected);
}

void ConfSer::reject()
{
    Esci_Click();
}

void ConfSer::closeEvent(QCloseEvent* evento)
{
    if (!Esci->isEnabled()) {
        evento->ignore();
        return;
    }
    // The close box closes whatever the answer, also when the save failed.
    Uscita();
    evento->accept();
    done(QDialog::Rejected);
}
