#pragma once
// Where a report goes: a printer where the system has one set up, a PDF file
// otherwise.
#include "Stampante.h"

#include <QFont>
#include <QString>

#include <memory>

class QWidget;

namespace platform {

// Printers the system has set up.
int NumeroStampanti();

// With printers set up: the print dialog, on the default printer, A4
// portrait, its print-to-file (PDF) choice included. With none: a save
// dialog titled `titoloPdf` for a PDF file, proposing `pdfProposto`. Either
// way a PDF is written beside its place and put there only by a job that went
// well. Null when the user cancels.
// The save dialog alone: a PDF file, `pdfProposto` proposed.
std::unique_ptr<Stampante> ScelgoPdf(QWidget* padre, const QString& titoloPdf, const QString& pdfProposto,
                                     const QFont& carattere);

std::unique_ptr<Stampante> ScelgoStampante(QWidget* padre, const QString& titoloPdf, const QString& pdfProposto,
                                           const QFont& carattere);

}  // namespace platform
