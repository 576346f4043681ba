/*
 * Lets the user choose where a report is printed and returns the choice as a StampanteQt, built on
 * a configured QPrinter or on a PDF file name. ScelgoStampante picks the print dialog or the save
 * dialog by the number of printers, counted anew at each call. A null result means that nothing
 * was chosen.
 */
#include "SceltaStampa.h"

#include "DialogoFile.h"
#include "StampanteQt.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

int NumeroStampanti()
{
    return int(QPrinterInfo::availablePrinterNames().size());
}

namespace {

// The dialog changes the QPrinter in place. For a PDF only the file name is taken from it, and the
// QPrinter is dropped; otherwise its ownership passes to the result.
std::unique_ptr<Stampante> dialogoStampa(QWidget* padre, const QFont& carattere)
{
    auto stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    stampante->setPageSize(QPageSize(QPageSize::A4));
    stampante->setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialogo(stampante.get(), padre);
    if (dialogo.exec() != QDialog::Accepted)
        return nullptr;
    if (stampante->outputFormat() == QPrinter::PdfFormat) {
        const QString file = stampante->outputFileName();
        // Print-to-file without a name counts as a cancel.
        if (file.isEmpty())
            return nullptr;
        return std::make_unique<StampanteQt>(file, carattere);
    }
    return std::make_unique<StampanteQt>(std::move(stampante), carattere);
}

}  // namespace

std::unique_ptr<Stampante> ScelgoPdf(QWidget* padre, const QString& titolo, const QString& proposto,
                                     const QFont& carattere)
{
    QFileDialog dialogo(padre, titolo);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilter(QStringLiteral("PDF (*.PDF *.pdf)"));
    dialogo.setDefaultSuffix(QStringLiteral("PDF"));
    // The proposal is split into folder and name; a relative one is resolved against the current
    // directory.
    const QFileInfo file(proposto);
    dialogo.setDirectory(file.absolutePath());
    dialogo.selectFile(file.fileName());
    DialogoFileInLingua(dialogo);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return nullptr;
    return std::make_unique<StampanteQt>(dialogo.selectedFiles().first(), carattere);
}

std::unique_ptr<Stampante> ScelgoStampante(QWidget* padre, const QString& titoloPdf, const QString& pdfProposto,
                                           const QFont& carattere)
{
    if (NumeroStampanti() > 0)
        return dialogoStampa(padre, carattere);
    return ScelgoPdf(padre, titoloPdf, pdfProposto, carattere);
}

}  // namespace platform
