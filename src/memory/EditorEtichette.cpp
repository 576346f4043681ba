/*
 * Edits the names and widths of memory cells, one page of cells per tab, and saves them to a label
 * file. A single set of controls is moved to whichever page is shown, so a control's number k
 * means cell PrimaCella() + k. Edits go straight into the caller's table, and Mostro copies the
 * table back into the controls. A width code of 0 to 3 stands for one to four cells, and a
 * negative code marks a cell covered by an earlier variable. Only the two buttons close the
 * window.
 */
#include "EditorEtichette.h"

#include "FileEtichette.h"

#include <Applicazione.h>
#include <Avvisi.h>
#include <Facce.h>
#include <Finestre.h>
#include <Grafica.h>
#include <Messaggio.h>
#include <MotivoErrore.h>
#include <Numeri.h>
#include <RigheSchede.h>
#include <ScritturaFile.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The position in the list is the width code stored in the table: entry 1, 16 bit, takes two
// cells.
const QStringList VociLarghezza = {QStringLiteral(" 8 bit"), QStringLiteral("16 bit"), QStringLiteral("24 bit"),
                                   QStringLiteral("32 bit")};
}

EditorEtichette::EditorEtichette(Applicazione& app, TabellaVariabili& tabella, int numCelle, const QString& titolo,
                                 int offset, const QStringList& schede, const QString& file, QWidget* genitore,
                                 int schedePerRiga)
    : QDialog(genitore), app_(app), tabella_(tabella), numCelle_(numCelle), offset_(offset), file_(file)
{
    setObjectName(QStringLiteral("LabEEPROM"));
    setWindowTitle(titolo);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SfondoBianco(this);

    // Tabs in rows sit with the control in an area of their own, which lays
    // both out as it is resized.
    if (schedePerRiga > 0)
        areaSchede_ = new QWidget(this);
    CartellaEE = new QTabWidget(areaSchede_ ? areaSchede_ : this);
    CartellaEE->setObjectName(QStringLiteral("CartellaEE"));
    auto x = [this](int twips) { return platform::TwipsX(twips, *this); };
    auto y = [this](int twips) { return platform::TwipsY(twips, *this); };
    for (const QString& s : schede) {
        auto* pagina = new QWidget(CartellaEE);
        QPalette grigio = pagina->palette();
        grigio.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        pagina->setPalette(grigio);
        pagina->setAutoFillBackground(true);
        // Room for three columns of 16 rows: the third width box starts at 120 + 2280 + 7440 =
        // 9840 twips, is 975 wide and has a margin of 120, which makes 10935.
        pagina->setMinimumSize(x(120 + 3720 * 2 + 2280 + 975 + 120), y(360 * 16 + 120));
        CartellaEE->addTab(pagina, s);
    }
    if (areaSchede_) {
        Righe = new RigheSchede(CartellaEE, areaSchede_);
        Righe->PerRiga(schedePerRiga);
        Righe->Aggiorno();
        // Rounds up, so ten tabs at four per row need (10 + 3) / 4 = 3 rows.
        const int righe = (int(schede.size()) + schedePerRiga - 1) / schedePerRiga;
        const int altezza = Righe->Tasto(0) ? Righe->Tasto(0)->sizeHint().height() : 0;
        const QSize pagine = CartellaEE->minimumSizeHint();
        areaSchede_->setMinimumSize(pagine.width(), pagine.height() + righe * altezza);
        // The filter places the tab rows again whenever the area changes size.
        areaSchede_->installEventFilter(this);
    }
    // The cell controls live on the shown page; they move with the tab.
    const QRegularExpression carattere(QStringLiteral("[\\x20-\\x7E\\xA0-\\xFF]{0,8}"));
    for (int k = 0; k < CelleEtichette; ++k) {
        // Cells run down a column first: k = 18 is column 1, row 2, so its address label sits at
        // 3840 by 840 twips.
        const int colonna = k / 16, riga = k % 16;
        // Created without a parent; CostruiscoPagina gives the controls one at the end of the
        // constructor.
        auto* e = new QLabel;
        e->setObjectName(QStringLiteral("IndEEPROM_%1").arg(k));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
        e->setGeometry(x(120 + 3720 * colonna), y(120 + 360 * riga), x(735), y(285));
        auto* n = new QLineEdit;
        n->setObjectName(QStringLiteral("NomeVar_%1").arg(k));
        n->setMaxLength(LunghezzaNome);
        n->setValidator(new QRegularExpressionValidator(carattere, n));
        n->setStyleSheet(QStringLiteral("font-weight: bold;"));
        n->setGeometry(x(120 + 840 + 3720 * colonna), y(120 + 360 * riga), x(1335), y(285));
        n->installEventFilter(this);
        auto* c = new QComboBox;
        c->setObjectName(QStringLiteral("NByte_%1").arg(k));
        c->addItems(VociLarghezza);
        QFont grassetto = c->font();
        grassetto.setBold(true);
        c->setFont(grassetto);
        c->setGeometry(x(120 + 2280 + 3720 * colonna), y(120 + 360 * riga), x(975), y(315));
        c->installEventFilter(this);
        // textEdited comes only from the user's typing, not from setText, so filling the fields in
        // Mostro does not write back to the table. The cell is worked out when the signal arrives,
        // because the page may have changed since the connection was made.
        connect(n, &QLineEdit::textEdited, this, [this, k](const QString& testo) {
            const int m = PrimaCella() + k;
            if (m < numCelle_)
                tabella_.Nome[size_t(m)] = platform::AllineoSinistra(testo, LunghezzaNome);
        });
        // This signal also fires when the program sets the index, hence the aggiorno_ test.
        connect(c, &QComboBox::currentIndexChanged, this, [this, k](int i) {
            if (!aggiorno_)
                NByte_Click(k, i);
        });
        Indirizzi << e;
        Nomi << n;
        Larghezze << c;
    }

    Salva = CreoTasto(app, this, QStringLiteral("Salva"), QString(), 107);
    Esci = CreoTasto(app, this, QStringLiteral("Esci"), QString(), 103);
    connect(Salva, &QPushButton::clicked, this, &EditorEtichette::Salva_Click);
    // done() is called directly because reject() does nothing here, and the flag must be set first
    // for closeEvent to let the window go.
    connect(Esci, &QPushButton::clicked, this, [this] {
        chiusuraConsentita_ = true;
        done(QDialog::Rejected);
    });
    auto* tasti = new QHBoxLayout;
    tasti->addStretch();
    tasti->addWidget(Salva);
    tasti->addSpacing(x(900));
    tasti->addWidget(Esci);
    tasti->addStretch();
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(areaSchede_ ? areaSchede_ : static_cast<QWidget*>(CartellaEE), 1);
    colonna->addLayout(tasti);

    // Connected only once all controls exist. The first page became current when its tab was
    // added, before this connection, so it is built by the explicit call.
    connect(CartellaEE, &QTabWidget::currentChanged, this, &EditorEtichette::CostruiscoPagina);
    CostruiscoPagina(0);
}

int EditorEtichette::PrimaCella() const
{
    return CelleEtichette * CartellaEE->currentIndex();
}

int EditorEtichette::CelleMostrate() const
{
    // The last page may be partly filled, and a page wholly past the table shows no cells. Loops
    // that index the table use this count to stay inside it.
    return qBound(0, numCelle_ - PrimaCella(), CelleEtichette);
}

void EditorEtichette::CostruiscoPagina(int scheda)
{
    if (scheda < 0 || scheda >= CartellaEE->count())
        return;
    QWidget* pagina = CartellaEE->widget(scheda);
    const int base = CelleEtichette * scheda;
    for (int k = 0; k < CelleEtichette; ++k) {
        for (QWidget* w : {static_cast<QWidget*>(Indirizzi[k]), static_cast<QWidget*>(Nomi[k]),
                           static_cast<QWidget*>(Larghezze[k])}) {
            // setParent hides a widget, so visibility has to be set after it. Controls past the
            // end of the table stay hidden.
            w->setParent(pagina);
            w->setVisible(base + k < numCelle_);
        }
        // Four hexadecimal digits at least: offset 0 and cell 26 give "001AH : ".
        if (base + k < numCelle_)
            Indirizzi[k]->setText(QStringLiteral("%1H : ").arg(offset_ + base + k, 4, 16, QChar(u'0')).toUpper());
    }
    // Each width covers the cells after it, also on the next page; a table
    // this window wrote stays as it was.
    for (int k = 0; k < CelleMostrate(); ++k) {
        // Cells are taken in rising order and the code is read afresh each time, since a width
        // applied earlier in the loop can have covered this cell.
        const int m = base + k;
        if (tabella_.NByte[size_t(m)] >= 0)
            CambioLarghezza(tabella_, numCelle_, m, tabella_.NByte[size_t(m)]);
    }
    Mostro();
    // The Tab key runs through the page in address order, then Salva, Esci.
    QWidget* prima = nullptr;
    for (int k = 0; k < CelleMostrate(); ++k) {
        for (QWidget* w : {static_cast<QWidget*>(Nomi[k]), static_cast<QWidget*>(Larghezze[k])}) {
            if (prima)
                setTabOrder(prima, w);
            prima = w;
        }
    }
    // A page without cells leaves the tab order as it was.
    if (prima) {
        setTabOrder(prima, Salva);
        setTabOrder(Salva, Esci);
    }
}

void EditorEtichette::Mostro()
{
    // While set, index changes made here are not taken for the user's choice, which would call
    // NByte_Click and come back to this method.
    aggiorno_ = true;
    const int base = PrimaCella();
    for (int k = 0; k < CelleMostrate(); ++k) {
        const int m = base + k;
        const int codice = tabella_.NByte[size_t(m)];
        const bool libera = codice >= 0;
        // A covered cell keeps its name, shown greyed; it is written as it is.
        if (!Nomi[k]->hasFocus())
            Nomi[k]->setText(tabella_.Nome[size_t(m)].trimmed());
        // A covered cell has a negative code, which becomes -1 and leaves the box blank.
        Larghezze[k]->setCurrentIndex(qBound(-1, codice, 3));
        Indirizzi[k]->setEnabled(libera);
        Nomi[k]->setEnabled(libera);
        Larghezze[k]->setEnabled(libera);
    }
    aggiorno_ = false;
}

void EditorEtichette::NByte_Click(int k, int codice)
{
    const int m = PrimaCella() + k;
    // Hidden controls on a partly filled page have no cell in the table.
    if (m >= numCelle_)
        return;
    // In a table of 128 cells, cell 126 can hold a 16 bit variable (126 and 127), while 24 bit
    // would need cell 128.
    if (!LarghezzaAmmessa(numCelle_, m, codice)) {
        // A variable cannot run past the memory's last cell.
        platform::Beep();
        // The box already shows the refused choice; this puts back the width in the table.
        Mostro();
        return;
    }
    // The whole page is shown again afterwards, as a new width can cover or free the cells that
    // follow.
    CambioLarghezza(tabella_, numCelle_, m, codice);
    Mostro();
}

void EditorEtichette::Salva_Click()
{
    platform::ErroreSistema errore;
    // On failure the message is shown and the window stays open with the edits still in the table,
    // so saving can be tried again.
    if (!ScrivoEtichette(file_, tabella_, numCelle_, &errore)) {
        platform::Beep();
        const TestoFile testo = TestoAccessoFile(app_, errore);
        app_.TestoMsg = testo.Intero();
        app_.TitoloMsg = app_.Testo(171);
        MostroMessaggio(app_, this, testo, 48, app_.TitoloMsg, 4);
        return;
    }
    chiusuraConsentita_ = true;
    done(QDialog::Accepted);
}

bool EditorEtichette::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The event is not consumed; it goes on to the base class below.
    if (oggetto == areaSchede_ && evento->type() == QEvent::Resize)
        Righe->Colloco(areaSchede_->rect());
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(oggetto, evento);
    auto* tasto = static_cast<QKeyEvent*>(evento);
    const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
    const int nome = Nomi.indexOf(static_cast<QLineEdit*>(oggetto));
    if (nome >= 0) {
        // Enter moves from the name to the width of the same cell; other keys go on to the field.
        if (invio) {
            Larghezze[nome]->setFocus();
            return true;
        }
        return false;
    }
    const int larghezza = Larghezze.indexOf(static_cast<QComboBox*>(oggetto));
    if (larghezza < 0)
        return QDialog::eventFilter(oggetto, evento);
    if (invio) {
        // Skips the cells the variable takes: control 4 with code 1 (16 bit) leads to 4 + 1 + 1 =
        // 6.
        const int j = larghezza + Larghezze[larghezza]->currentIndex() + 1;
        if (j < CelleMostrate() && Nomi[j]->isEnabled()) {
            Nomi[j]->setFocus();
        } else if (j >= CelleMostrate() && CartellaEE->currentIndex() + 1 < CartellaEE->count()) {
            // Changing the tab runs CostruiscoPagina at once, so the loop already sees the new
            // page. It looks for the first enabled name because a variable begun on the page
            // before may cover the first cells.
            CartellaEE->setCurrentIndex(CartellaEE->currentIndex() + 1);
            for (int k = 0; k < CelleMostrate(); ++k) {
                if (Nomi[k]->isEnabled()) {
                    Nomi[k]->setFocus();
                    break;
                }
            }
        } else {
            // Reached after the last variable of the last page, or when the next cell on this page
            // is disabled.
            Salva->setFocus();
        }
        return true;
    }
    // Typing never changes a width; the mouse and the arrow keys do.
    return !tasto->text().isEmpty();
}

// QDialog turns Escape into a call to reject(), so the empty body keeps that key from closing the
// window.
void EditorEtichette::reject()
{
    // No keys of its own: only Salva and Esci close it.
}

void EditorEtichette::closeEvent(QCloseEvent* evento)
{
    // Requests from outside the buttons, such as the window system's, are refused until one of
    // them has set the flag.
    if (!chiusuraConsentita_) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}
