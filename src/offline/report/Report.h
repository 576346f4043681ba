#pragma once
// The tuning report: five A4 portrait pages from a snapshot of the off-line
// editor, on a printer or into a PDF file.
#include "DatiReport.h"

#include <Stampante.h>
#include <TestoFile.h>

#include <QFont>
#include <QString>

#include <functional>
#include <memory>

inline constexpr int MaxPag = 5;

// Sets up portrait A4, prints the five pages in order (each attempted
// whatever became of the one before, unless a page break failed: later
// pages would print over the same sheet) and ends the job. True when every
// page came out whole and the job ended well; a file is kept only then.
bool StampoReport(const DatiReport& dati, platform::Stampante& stampante);

// The report's font: the program's own sans face at 10 points, the same on
// every machine.
QFont CarattereReport();

// The PDF file proposed when no printer is set up: <plate>.PDF in the
// program folder, REPORT.PDF when the plate cannot be a file name.
QString PdfProposto(const QString& dirProgramma, const QString& targa);

// Where the report goes, given the PDF proposed; null when the user cancels.
using SceltaStampante = std::function<std::unique_ptr<platform::Stampante>(const QString& pdfProposto)>;

// The print command: asks where the report goes (a cancel prints nothing and
// says nothing), prints it, and when it did not come out whole beeps and
// hands string 663 to `segnalazione`, with the file that could not be
// written and the system's reason where the printer knows them. Nothing is
// said after a report that came out whole.
void EseguoStampa(const DatiReport& dati, const QString& dirProgramma, const SceltaStampante& scelta,
                  const std::function<void(const TestoFile&)>& segnalazione);

// The choice of the running program: the print dialog, or the PDF file
// dialog, over `finestra`.
SceltaStampante SceltaDiSistema(QWidget* finestra, int lingua);
