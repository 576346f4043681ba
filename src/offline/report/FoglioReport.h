#pragma once
// The kinds of item the report's pages are made of, over the printer: texts
// at a position, centred titles, value lines, labels with a bold value,
// group captions, separators, the footer and the page break. The first
// printer error stops the page: every later item of it is left out, and the
// page still ends with its break.
#include <Stampante.h>

#include <QString>

enum class EsitoPagina {
    Completa,    // printed to its end
    Interrotta,  // a printer error cut it short; its break went through
    Fermata,     // its break failed: nothing more can follow on a new sheet
};

class FoglioReport {
public:
    FoglioReport(platform::Stampante& stampante, int lingua);

    // String `numero` in the report's language with CR and LF removed (an
    // empty text when the table has none); Grezzo leaves them in.
    QString Didascalia(int numero) const;
    QString Grezzo(int numero) const;
    // Upper case within the single-byte set.
    static QString Maiuscolo(const QString& testo);

    int W() const { return stampante_.Width(); }
    double Larghezza(const QString& testo, bool grassetto) const;
    double Altezza(const QString& testo) const;

    // A text with its top left at (x, y). Control characters print as
    // blanks, so none reaches the printer.
    void Stampo(double x, double y, const QString& testo, bool grassetto = false);
    // Bold, centred: X = W / 2 - width in bold / 2 - 200.
    void Titolo(const QString& testo, double y);
    // The caption followed directly by the value, not bold.
    void RigaValore(double x, double y, const QString& didascalia, const QString& valore);
    // The caption not bold, the value in bold right after it.
    void EtichettaValore(double x, double y, const QString& didascalia, const QString& valore);
    // Two blanks and the caption in bold; gives the X of its value lines,
    // where the caption ends, rounded to a whole twip.
    double Gruppo(double x, double y, const QString& didascalia);
    // A line from (100, y) to (11800, y).
    void Separatore(double y);
    void Linea(double x1, double y1, double x2, double y2);
    // A line on from the end of the previous one.
    void LineaA(double x2, double y2);
    // "Pag. n di m", n the printer's own page count, centred at Y 15500.
    void Piede(int maxPag);
    // Ends the page with its break.
    EsitoPagina Chiudo();

private:
    platform::Stampante& stampante_;
    int lingua_;
    bool integro_ = true;
};
