/*
 * Sets up the common memory view for RAM: its pages, first address, label table and File menu.
 * Labels come from a file chosen by the ECU's family and kind, values from an image file on disk.
 * A read starts from the menu, runs through the base class and ends in `FineLettura`, which checks
 * the image, stores it, loads it and refreshes the page. Label editing borrows the view's own
 * table, so the view's labels are loaded again afterwards.
 */
#include "LeggoRAM.h"

#include "FileEtichette.h"
#include "PaginaValori.h"

#include <Applicazione.h>
#include <Avvisi.h>
#include <Collegamento.h>
#include <MotivoErrore.h>
#include <ScritturaFile.h>

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace {
const QString FileRAM = QStringLiteral("FILERAM.DAT");
// Address of cell 0: cell i stands at 64 + i, so cell 511 is at 575, or 023FH, where the last tab
// ends.
constexpr int InizioRAM = 64;

FormaVista Forma()
{
    FormaVista f;
    f.Nome = QStringLiteral("LeggoRAM");
    // A tab covers 80 addresses, 0040H to 008FH for the first; six full tabs take 480 cells and
    // the last holds the remaining 32.
    f.Schede = {QStringLiteral("0040H-008FH"), QStringLiteral("0090H-00DFH"), QStringLiteral("00E0H-012FH"),
                QStringLiteral("0130H-017FH"), QStringLiteral("0180H-01CFH"), QStringLiteral("01D0H-021FH"),
                QStringLiteral("0220H-023FH")};
    f.Lettera = 'R';
    f.Stato = StatoLeggoRAM;
    f.Inizio = InizioRAM;
    f.NomePrima = false;
    f.Memo = 'R';
    f.TitoloEditor = 571;
    return f;
}
}  // namespace

LeggoRAM::LeggoRAM(Applicazione& app, Collegamento& link, StatoMemoria& stato, bool portaAperta, QWidget* genitore)
    : VistaMemoria(app, link, stato, stato.TabEtichetteRAM, stato.NumCelleRAM, Forma(), portaAperta, genitore)
{
    setWindowTitle(app.Testo(560));
    Informo->hide();
    MenuFile->setTitle(app.Testo(561));
    // The values of a RAM read always come from the ECU: a cell edit goes there.
    VoceLettura = MenuFile->addAction(app.Testo(562), this, [this] {
        stato_.DatiDaCentralina = true;
        AvvioLettura();
    });
    VoceLettura->setObjectName(QStringLiteral("MenuF0"));
    QMenu* etichette = MenuFile->addMenu(app.Testo(563));
    etichette->setObjectName(QStringLiteral("MenuF1"));
    for (int i = 0; i < 2; ++i)
        etichette->addAction(app.Testo(566 + i), this, [this, i] { MenuL_Click(i); })
            ->setObjectName(QStringLiteral("MenuL%1").arg(i));
    MenuFile->addSeparator();
    MenuFile->addAction(app.Testo(565), this, [this] { done(QDialog::Rejected); })
        ->setObjectName(QStringLiteral("MenuF3"));

    stato_.TabEtichetteRAM.Azzero();
    // The cell count and file name must be set before `VisualizzoInfRAM` uses them, and the page
    // is built last, from the filled table.
    stato_.NumCelleRAM = NumCelle;
    stato_.FileLabelRAM = FileEtichetteRAM(link.CentralinaGemella, link.TipoCentralina);
    CartellaEE->setCurrentIndex(0);
    VisualizzoInfRAM(stato_.FileLabelRAM);
    RicostruiscoScheda();
    // A port closed now keeps the read off for the window's life.
    VoceLettura->setEnabled(portaAperta_);
}

QString LeggoRAM::FileValori() const
{
    return app_.Percorso(FileRAM);
}

void LeggoRAM::VisualizzoInfRAM(const QString& file)
{
    LeggoEtichette(app_.Percorso(file), stato_.TabEtichetteRAM, stato_.NumCelleRAM);
}

void LeggoRAM::MenuL_Click(int indice)
{
    // `FileLabelRAM` is left alone: it still names the view's own file, which may be neither of
    // these two.
    stato_.FileLabelRAMMod = indice == 0 ? FileLabelRAMAftm : FileLabelRAMOem;
    // This overwrites the table the view itself shows, names, widths and values alike, which is
    // why the view's own file is loaded again below.
    VisualizzoInfRAM(stato_.FileLabelRAMMod);
    // Editor pages hold 48 cells, not the view's 80: ten full ones take 480 cells and the last,
    // 0220H to 023FH, has 32.
    const QStringList schede = {
        QStringLiteral("0040H-006FH"), QStringLiteral("0070H-009FH"), QStringLiteral("00A0H-00CFH"),
        QStringLiteral("00D0H-00FFH"), QStringLiteral("0100H-012FH"), QStringLiteral("0130H-015FH"),
        QStringLiteral("0160H-018FH"), QStringLiteral("0190H-01BFH"), QStringLiteral("01C0H-01EFH"),
        QStringLiteral("01F0H-021FH"), QStringLiteral("0220H-023FH")};
    if (!ModificoEtichette(570, schede, app_.Percorso(stato_.FileLabelRAMMod), QStringLiteral("LabRAM"), 5))
        return;
    // The view shows its own file again, without values.
    VisualizzoInfRAM(stato_.FileLabelRAM);
    RicostruiscoScheda();
}

void LeggoRAM::FineLettura(const QByteArray& righe)
{
    // FILERAM.DAT is replaced whole by a complete read, or not at all.
    if (!LeggoTestoImmagine(righe, NumCelle)) {
        platform::Beep();
        return;
    }
    platform::ErroreSistema errore;
    if (!platform::ScrivoFileIntero(FileValori(), righe, &errore)) {
        platform::Beep();
        Segnalazione(TestoAccessoFile(app_, errore));
        return;
    }
    stato_.DatiDaCentralina = true;
    // Values are loaded from the file just written, not from `righe`, so the page shows what is on
    // disk; it is refreshed only if that load succeeds.
    if (CaricoImmagine(NumCelle, FileValori(), stato_.TabEtichetteRAM))
        TipoVis_Click();
    else
        platform::Beep();
}
