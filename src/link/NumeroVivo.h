#pragma once
// The one rule for a live number, from the raw field of a live frame to the
// plotting and the rescan of the charts. The ECU sends whole numbers in
// decimal digits and the live texts are written "#0" in a fixed width, so a
// number is an optional minus sign and digits, blanks around it allowed.
// Anything else (the marks "****" and "********", zone names, blanks, an
// exponent form such as "1E10" or "9E+5", a hexadecimal "&H1F", a decimal
// point, a plus sign) is not a number: it is neither plotted nor counted in
// a range.
#include <QByteArrayView>
#include <QStringView>

// True when the text is a number; its value then goes into *valore.
bool NumeroVivo(QStringView testo, double* valore = nullptr);
bool NumeroVivo(QByteArrayView testo, double* valore = nullptr);
