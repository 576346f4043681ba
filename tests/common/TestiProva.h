#pragma once
// The string table of the tests: text n reads "T<n>" in Italian (strings
// 100 to 799), so that a test sees which string a window put where.
#include <Testi.h>

#include <QByteArray>

inline void CaricoTestiDiProva()
{
    QByteArray tabella;
    for (int n = 100; n < 800; ++n)
        tabella += QByteArray::number(n) + "\tT" + QByteArray::number(n) + "\n";
    CaricoTabellaTesti(tabella);
}
