#pragma once
// The texts of the page fields: a value's standard form and the tooltip of
// a record's accepted range.
#include <QString>

struct DescrIndirizzo;

// Width of a value box and of a grid cell.
constexpr int LunghezzaCampo = 8;

// The standard form of a number: formatted "#0" (halves away from zero) and
// right-aligned by blanks to 8 characters. A longer number keeps all its
// digits, so that a check can refuse it rather than see it cut.
QString FormaStandard(double valore);

// The value of a field's text: its leading number, 0 for none.
double ValoreTesto(const QString& testo);

// How a range is written in a tooltip.
enum class FormaLimiti {
    Formattati,  // each limit as "#0", joined by " - "
    Semplici,    // the numbers as they stand, joined by " - "
    Compatti,    // the numbers as they stand, joined by "-" (map panel)
};
QString TestoLimiti(const DescrIndirizzo& record, FormaLimiti forma = FormaLimiti::Formattati);
