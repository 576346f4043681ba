/*
 * The lists are filled from app_.Config, and a save goes the other way: SalvoConfSeriale writes
 * the choices to the file, reads the file back into app_.Config and then, if the variant asks for
 * it, reopens the port. Modificato ties saving to leaving: a pick sets it through Scelta, a
 * completed write clears it, and Uscita asks its question only while it is set. Esci, Escape and
 * the window's close request all pass through Uscita, whereas Salva closes the dialog only after a
 * result of 0.
 */
#include "ConfSer.h"

#include "AnteprimaTasti.h"
#include "Applicazione.h"
#include "AproSeriale.h"
#include "Facce.h"
#include "Finestre.h"
#include "Impostazioni.h"
#include "MotivoErrore.h"
#include "Routine.h"

#include <Avvisi.h>
#include <Profilo.h>
#include <ScritturaFile.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The words stored under PARITA, the same in each language; the list shows translated texts
// instead. Their order must match the list's three entries and the index chosen in the
// constructor.
const char* const ParoleParita[3] = {"NESSUNA", "PARI", "DISPARI"};

}  // namespace

ConfSer::ConfSer(Applicazione& app, platform::PortaComm& telefono, QWidget* genitore)
    : ConfSer(app, VarianteVork(), &telefono, genitore)
{
}

// The variant is copied into the dialog, so the caller's object need not outlive it. `telefono`
// may be null: a save then ends once the file is written.
ConfSer::ConfSer(Applicazione& app, const VarianteDialoghi& variante, platform::PortaComm* telefono,
                 QWidget* genitore)
    : QDialog(genitore), app_(app), variante_(variante), telefono_(telefono)
{
    setObjectName(QStringLiteral("ConfSer"));
    CorniceDialogo(this, variante_);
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
    for (int i = 1; i <= variante_.Porte; ++i)
        porte << QStringLiteral("COM%1").arg(i);
    Seriali = lista("Seriali", porte);
    BaudRate = lista("BaudRate", {"4800", "9600", "19200", "38400"});
    // The three parity texts have consecutive numbers, in the order of ParoleParita.
    const int parita0 = variante_.VociParita;
    Parita = lista("Parita", {app.Testo(parita0), app.Testo(parita0 + 1), app.Testo(parita0 + 2)});
    BitDati = lista("BitDati", {"7", "8"});
    BitStop = lista("BitStop", {"1", "1.5", "2"});
    // One index serves label text, label name and grid row, so this order must follow the texts
    // from EtichetteSeriale on.
    QComboBox* liste[5] = {Seriali, BaudRate, Parita, BitDati, BitStop};
    for (int i = 0; i < 5; ++i) {
        LabSer[i] = new QLabel(app.Testo(variante_.EtichetteSeriale + i), this);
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
    // list without a choice ("COM10" in the utility, which offers four ports).
    Seriali->setCurrentIndex(CercoInLista(app.Config.Com, porte));
    BaudRate->setCurrentIndex(CercoInLista(app.Config.BaudRate, {"4800", "9600", "19200", "38400"}));
    BitDati->setCurrentIndex(CercoInLista(QString::number(app.Config.BitDati), {"7", "8"}));
    BitStop->setCurrentIndex(CercoInLista(app.Config.BitStop, {"1", "1.5", "2"}));
    // Unlike the other lists, parity always gets a choice: a word other than PARI or DISPARI
    // selects entry 0, and the next save writes NESSUNA.
    const QString parita = app.Config.Parita.trimmed().toUpper();
    Parita->setCurrentIndex(parita == u"PARI" ? 1 : parita == u"DISPARI" ? 2 : 0);
    Modificato = false;

    // The setting is passed as a function, not a value, so that each pick is compared with
    // app_.Config as it is at that moment.
    Scelta(Seriali, [this] { return app_.Config.Com; });
    Scelta(BaudRate, [this] { return app_.Config.BaudRate; });
    Scelta(Parita, [this] { return app_.Config.Parita; });
    Scelta(BitDati, [this] { return QString::number(app_.Config.BitDati); });
    Scelta(BitStop, [this] { return app_.Config.BitStop; });

    new AnteprimaTasti(this, [this](QKeyEvent* t) { return Tasto(t); });
    // Comes after the layout is filled, because the size hint is the minimum: the contents get at
    // least 3555 - 90 = 3465 by 3195 - 390 = 2805 twips.
    DimensionoCentrato(this, 3555, 3195);
}

// Listens to `activated`, which only the user's picks emit, not setCurrentIndex. Picking the
// stored value again does not clear a mark already set.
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

// Returns true for a key dealt with here. F1 and Escape come first, so they work whichever control
// has the focus; the rest concerns only a focused list.
bool ConfSer::Tasto(QKeyEvent* t)
{
    if (PremoConTasto(t, Qt::Key_F1, Salva) || PremoConTasto(t, Qt::Key_Escape, Esci))
        return true;
    auto* lista = qobject_cast<QComboBox*>(focusWidget());
    if (!lista)
        return false;
    // The list order ends on Salva, which the next Enter presses.
    if (t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter) {
        QWidget* ordine[6] = {Seriali, BaudRate, Parita, BitDati, BitStop, Salva};
        // `lista` was read before the loop, so moving the focus cannot match again further on: one
        // Enter advances one step.
        for (int i = 0; i < 5; ++i)
            if (ordine[i] == lista)
                ordine[i + 1]->setFocus();
        return true;
    }
    // Typing never changes a choice: only the arrows and the mouse do.
    const QString testo = t->text();
    // The space bar counts as printable and is swallowed too; arrows carry no text and Tab is not
    // printable, so both go on to the list.
    return !testo.isEmpty() && testo.at(0).isPrint();
}

int ConfSer::SalvoConfSeriale()
{
    // Parity is written by position, not by its shown text, which depends on the language.
    const int indice = Parita->currentIndex();
    const QString parola = QString::fromLatin1(ParoleParita[(indice == 1 || indice == 2) ? indice : 0]);
    const QString ini = app_.Percorso(QStringLiteral("CONFIG.INI"));
    const QString sezione = QStringLiteral("SERIALE");
    // A list without a choice keeps the stored value of its key. The writes
    // stop at the first that fails.
    bool scritto = true;
    platform::ErroreSistema errore;
    // After a failure the later calls do nothing, so `errore` still describes the write that
    // failed.
    auto scrivo = [&](const char* chiave, const QString& valore) {
        if (scritto)
            scritto = platform::writeProfileString(ini, sezione, QString::fromLatin1(chiave), valore, &errore);
    };
    auto scrivoLista = [&](const char* chiave, const QComboBox* lista) {
        if (lista->currentIndex() >= 0)
            scrivo(chiave, lista->currentText().trimmed());
    };
    scrivoLista("COM", Seriali);
    scrivoLista("BAUD_RATE", BaudRate);
    scrivoLista("BIT_DATI", BitDati);
    scrivo("PARITA", parola);
    scrivoLista("BIT_STOP", BitStop);
    if (!scritto) {
        // The choices stay on screen and still count as changes.
        platform::Beep();
        const TestoFile testo =
            TestoFileConMotivo(app_, app_.Testo(variante_.ErroreScrittura), errore, variante_.MotiviErrore);
        app_.TestoMsg = testo.Intero();
        app_.TitoloMsg = app_.Testo(variante_.TitoloErrore);
        MessaggioDialogo(app_, variante_, this, testo, 16, app_.TitoloMsg);
        return -1;
    }
    Modificato = false;
    // The settings are read back before the port is reopened, since AproSeriale receives app_ and
    // not the choices. If the port refuses them, the file already holds the new values and
    // Modificato is false, so Esci then leaves without asking.
    LeggoConfSeriale(app_);
    if (variante_.AproPorta && telefono_)
        return AproSeriale(app_, *telefono_);
    return 0;
}

void ConfSer::Salva_Click()
{
    if (SalvoConfSeriale() != 0)
        return;
    Modificato = false;
    done(QDialog::Accepted);
}

// Only answer 6 saves; any other answer drops the picks and lets the dialog close. A save that
// returns -1, from the file or from the port, keeps it open.
bool ConfSer::Uscita()
{
    if (Modificato) {
        platform::Beep();
        app_.TestoMsg = app_.Testo(variante_.DomandaUscita);
        app_.TitoloMsg = app_.Testo(variante_.TitoloAvviso);
        if (MessaggioDialogo(app_, variante_, this, app_.TestoMsg, 36, app_.TitoloMsg) == 6
            && SalvoConfSeriale() == -1)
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

// QDialog's own ways of cancelling arrive here and get the same question as Esci. There is no
// loop, as done() does not call reject().
void ConfSer::reject()
{
    Esci_Click();
}

void ConfSer::closeEvent(QCloseEvent* evento)
{
    // While Esci is disabled the window cannot be closed by a close request either.
    if (!Esci->isEnabled()) {
        evento->ignore();
        return;
    }
    if (variante_.BoxChiusura) {
        // The close box closes whatever the answer, also when the save failed.
        Uscita();
    } else if (!Uscita()) {
        // Without a close box a close request (Alt+F4) is Esci, which a
        // failed save keeps open.
        evento->ignore();
        return;
    }
    evento->accept();
    done(QDialog::Rejected);
}
