#pragma once
// The printer a report prints on. Positions are twips from the top left of
// the printable area; a text stands with its top-left corner at the print
// position (CurrentX, CurrentY) in the current weight (FontBold). Every
// output answers whether the printer took it: a false answer is the error
// that cuts a page short.
//
// A page break is only marked as due: Page() counts it at once, and the next
// output (or a second NewPage) carries it out. EndDoc drops a break still
// due, so a job whose every page ends with NewPage has no blank last sheet.
#include "ScritturaFile.h"

#include <QString>

namespace platform {

class Stampante {
public:
    virtual ~Stampante() = default;

    // Orientation 1 portrait, 2 landscape; paper size 9 A4. A printer that
    // refuses either keeps what it has, without a word.
    virtual void ImpostoOrientamento(int codice) = 0;
    virtual void ImpostoFormato(int codice) = 0;

    // Number of the current page of the job: 1 on the first, one more at each
    // NewPage.
    virtual int Page() const = 0;
    // Width of the paper as the printer reports it, in whole twips.
    virtual int Width() const = 0;
    // Width and height of a text in the current weight, in twips.
    virtual double TextWidth(const QString& testo) const = 0;
    virtual double TextHeight(const QString& testo) const = 0;

    bool FontBold = false;
    double CurrentX = 0;
    double CurrentY = 0;

    // Prints the text at the print position, then moves it to the start of
    // the next line.
    bool Print(const QString& testo);
    // A straight line; the print position moves to its end.
    bool Line(double x1, double y1, double x2, double y2);
    // A straight line from the print position on.
    bool Line(double x2, double y2) { return Line(CurrentX, CurrentY, x2, y2); }

    virtual bool NewPage() = 0;
    // Ends the job. A file keeps what was printed only when `completo`; a
    // printer takes the sheets as they came out. False when the job could not
    // be ended well.
    virtual bool EndDoc(bool completo) = 0;
    // Why the job could not be ended well, where the system said: the file
    // that could not be written and the reason. Nothing for a printer.
    virtual ErroreSistema Errore() const { return {}; }

protected:
    virtual bool Testo(double x, double y, bool grassetto, const QString& testo) = 0;
    virtual bool Linea(double x1, double y1, double x2, double y2) = 0;
};

}  // namespace platform
