/*
 * Runs the window over a raw memory: it builds the tabs of value boxes, starts the whole-memory
 * read and opens the cell and label editors modally on top of itself. The label table and the cell
 * count belong to the caller, so the pages, the editors and the store of a value work on the same
 * data. The constructor leaves the count at 0, so it must be set before RicostruiscoScheda can
 * show any value. An edited value comes back through ScrivoCella, which stores it and then
 * refreshes its one box.
 */
#include "VistaMemoria.h"

#include "EditorEtichette.h"
#include "ModDati.h"
#include "PaginaValori.h"

#include <Applicazione.h>
#include <Collegamento.h>
#include <EtichettaFile.h>
#include <Finestre.h>
#include <Grafica.h>
#include <MotivoErrore.h>
#include <ScritturaFile.h>
#include <Trame.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

// The table, the state and the count are held by reference: they must outlive the window, and
// zeroing numCelle_ below changes the caller's own variable. The form is copied into forma_, so
// the caller may pass a temporary.
VistaMemoria::VistaMemoria(Applicazione& app, Collegamento& link, StatoMemoria& stato,
                           TabellaVariabili& tabella, int& numCelle, const FormaVista& forma, bool portaAperta,
                           QWidget* genitore)
    : QDialog(genitore),
      app_(app),
      link_(link),
      stato_(stato),
      tabella_(tabella),
      numCelle_(numCelle),
      forma_(forma),
      portaAperta_(portaAperta)
{
    setObjectName(forma.Nome);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    SfondoBianco(this);

    Barra = new QMenuBar(this);
    MenuFile = Barra->addMenu(QString());
    MenuFile->setObjectName(QStringLiteral("MenuP0"));

    auto* lee = new QLabel(app.Testo(530), this);
    lee->setObjectName(QStringLiteral("LEE"));
    lee->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lee->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    lee->setMinimumWidth(platform::TwipsX(1695, *this));
    lee->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    TipoVis = new QComboBox(this);
    TipoVis->setObjectName(QStringLiteral("TipoVis"));
    TipoVis->addItems({app.Testo(531), app.Testo(532)});
    QFont grassetto = TipoVis->font();
    grassetto.setBold(true);
    TipoVis->setFont(grassetto);
    TipoVis->setFixedWidth(platform::TwipsX(1575, *this));
    Informo = new QLabel(this);
    Informo->setObjectName(QStringLiteral("Informo"));
    Informo->setWordWrap(true);
    Informo->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    CartellaEE = new QTabWidget(this);
    CartellaEE->setObjectName(QStringLiteral("CartellaEE"));
    for (int t = 0; t < forma.Schede.size(); ++t) {
        auto* pagina = new PaginaValori(t, forma.NomePrima, CartellaEE);
        // A page reports only the box number within itself. The tab number is captured by value,
        // since the loop variable is gone by the time the signal comes.
        connect(pagina, &PaginaValori::Apertura, this, [this, t](int k) { NomeVar_DblClick(t, k); });
        Pagine << pagina;
        CartellaEE->addTab(pagina, forma.Schede[t]);
    }

    EtichettaSegnalazione = new QLabel(this);
    EtichettaSegnalazione->setObjectName(QStringLiteral("Segnalazione"));
    EtichettaSegnalazione->setAlignment(Qt::AlignCenter);
    EtichettaSegnalazione->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    EtichettaSegnalazione->setMinimumHeight(platform::TwipsY(375, *this));

    auto* alto = new QHBoxLayout;
    alto->addWidget(lee);
    alto->addWidget(TipoVis);
    alto->addSpacing(platform::TwipsX(600, *this));
    alto->addWidget(Informo, 1);
    // Without `Informo` (the RAM view) the room it took stays empty: the
    // list keeps its place at the top left.
    alto->addStretch(0);
    auto* colonna = new QVBoxLayout(this);
    colonna->setMenuBar(Barra);
    colonna->addLayout(alto);
    colonna->addWidget(CartellaEE, 1);
    colonna->addWidget(EtichettaSegnalazione);

    // The view opens in decimal; the count is 0 while the list is set, so
    // nothing is shown before the labels are read.
    numCelle_ = 0;
    // The index is set before the connections below, so this first choice does not call
    // TipoVis_Click.
    TipoVis->setCurrentIndex(1);
    connect(TipoVis, &QComboBox::currentIndexChanged, this, &VistaMemoria::TipoVis_Click);
    connect(CartellaEE, &QTabWidget::currentChanged, this, &VistaMemoria::RicostruiscoScheda);
    DimensionoCentrato(this, 11880, 8310);
}

VistaMemoria::~VistaMemoria() = default;

void VistaMemoria::Segnalazione(const QString& testo)
{
    EtichettaSegnalazione->setText(testo);
}

void VistaMemoria::Segnalazione(const TestoFile& testo)
{
    MostroTestoFile(EtichettaSegnalazione, testo);
}

// The window itself stays enabled, so it can still be closed during a read; closeEvent and reject
// then end that read.
void VistaMemoria::Abilito(bool abilitata)
{
    MenuFile->setEnabled(abilitata);
    CartellaEE->setEnabled(abilitata);
    TipoVis->setEnabled(abilitata);
}

void VistaMemoria::AbilitoComandi()
{
    Abilito(true);
}

bool VistaMemoria::DaCentralina() const
{
    return stato_.DatiDaCentralina;
}

// Also runs on each change of tab, so a page is built when it comes to the front and picks up the
// labels and the mode of that moment. The index is -1 when there is no current tab.
void VistaMemoria::RicostruiscoScheda()
{
    const int t = CartellaEE->currentIndex();
    if (t >= 0 && t < Pagine.size())
        Pagine[t]->Costruisco(tabella_, numCelle_, TipoVis->currentIndex());
}

// Refills only the page in front; another tab takes the new mode from RicostruiscoScheda when it
// is selected.
void VistaMemoria::TipoVis_Click()
{
    const int t = CartellaEE->currentIndex();
    if (t >= 0 && t < Pagine.size())
        Pagine[t]->Visualizzo(tabella_, numCelle_, TipoVis->currentIndex());
}

bool VistaMemoria::LetturaInCorso() const
{
    // The link is shared, so the exchange code alone does not tell whose read it is: the owner
    // must be this window too. Otherwise closing it could abandon another window's exchange.
    return link_.StatoComandi == forma_.Stato && link_.Proprietaria() == this;
}

void VistaMemoria::AvvioLettura()
{
    // Disabled before the read is asked for, and enabled again here only if it could not start.
    // After a successful start the commands stay off until Abilito(true) or AbilitoComandi is
    // called.
    Abilito(false);
    Segnalazione(QString());
    // The blocks stay in memory until the last one: an unfinished read
    // changes neither the file nor the values shown.
    if (!link_.AvvioBlocchi(forma_.Stato, trame::Lettura(forma_.Lettera, forma_.Inizio, 16), this, forma_.Inizio,
                            numCelle_, Collegamento::OpzioniInvio()))
        Abilito(true);
}

void VistaMemoria::NomeVar_DblClick(int pagina, int k)
{
    // Box 5 of page 2 is cell 80 * 2 + 5 = 165. The last page can have more boxes than cells: with
    // 512 cells page 6 starts at 480, so its boxes from 32 on are refused below.
    const int cella = CellePagina * pagina + k;
    if (pagina < 0 || pagina >= Pagine.size() || cella >= numCelle_)
        return;
    const QString testo = Pagine[pagina]->Casella(k)->text().trimmed();
    if (testo.isEmpty())
        return;
    const int modo = TipoVis->currentIndex();
    // The width is cut at the memory's end, so a 4-byte variable at cell 510 of 512 gives 2 here,
    // while the editor also receives the uncut width code from NByte.
    const int numByte = ByteCella(tabella_, numCelle_, cella);
    if (numByte == 0)
        return;
    // exec() runs its own event loop, in which this window or the editor may be destroyed. The
    // guarded pointers then turn null: deleting a null editor does nothing, and the view is tested
    // before it is used again.
    QPointer<VistaMemoria> vista(this);
    QPointer<ModDati> editor = new ModDati(app_, link_, *this, this);
    editor->setWindowTitle(app_.Testo(forma_.TitoloEditor));
    editor->Imposto(forma_.Memo, cella, forma_.Inizio + cella, tabella_.NByte[size_t(cella)], numByte, modo, testo,
                    tabella_.Nome[size_t(cella)]);
    // The link wants the memory address, not the cell number: with Inizio 64, cell 10 is address
    // 74.
    link_.IndirizzoCorrente = forma_.Inizio + cella;
    editor->PortaAperta = PortaApertaOra;
    app_.Aperte.Apro(editor);
    if (PrimaDelloEditor)
        PrimaDelloEditor(editor);
    editor->exec();
    delete editor.data();
    if (vista && vista->isVisible())
        vista->activateWindow();
}

bool VistaMemoria::ScrivoCella(int cella, const QString& cifre, const QString& testo, bool soloConFile)
{
    platform::ErroreSistema errore;
    const bool scritto = ScrivoVariabile(FileValori(), cella, cifre, tabella_, soloConFile, &errore);
    // The box follows the table, not the result. With soloConFile false a failed file still leaves
    // the new value in the table, so the box shows it, the message appears and the method returns
    // false.
    if (scritto || !soloConFile) {
        // Cell 200 is box 40 of page 2.
        const int pagina = cella / CellePagina;
        if (pagina < Pagine.size())
            Pagine[pagina]->Casella(cella % CellePagina)->setText(testo.trimmed());
    }
    if (!scritto)
        Segnalazione(TestoAccessoFile(app_, errore));
    return scritto;
}

void VistaMemoria::closeEvent(QCloseEvent* evento)
{
    // Closing ends this window's read: nothing more is asked of the ECU and
    // no file is replaced.
    if (LetturaInCorso())
        link_.AbbandonoScambio();
    QDialog::closeEvent(evento);
}

// Escape calls reject() without a close event, so the read has to be ended here as well.
void VistaMemoria::reject()
{
    if (LetturaInCorso())
        link_.AbbandonoScambio();
    QDialog::reject();
}

bool VistaMemoria::ModificoEtichette(int titolo, const QStringList& schede, const QString& file, const QString& nome,
                                     int schedePerRiga)
{
    QPointer<VistaMemoria> io(this);
    QPointer<EditorEtichette> editor = new EditorEtichette(app_, tabella_, numCelle_, app_.Testo(titolo),
                                                           forma_.Inizio, schede, file, this, schedePerRiga);
    if (!nome.isEmpty())
        editor->setObjectName(nome);
    editor->setWindowState(Qt::WindowMaximized);
    app_.Aperte.Apro(editor);
    if (PrimaDelleEtichette)
        PrimaDelleEtichette(editor);
    editor->exec();
    delete editor.data();
    // The guard is tested first: if the window was destroyed while the editor ran, isVisible()
    // would touch a dead object.
    if (!io || !isVisible())
        return false;
    activateWindow();
    return true;
}
