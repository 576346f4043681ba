#include "NumeroVivo.h"

namespace {

// A live text is at most 8 characters; more digits than this can only come
// from a damaged record, and would no longer fit a whole number exactly.
constexpr int MaxCifre = 15;

int car(QChar c)
{
    return c.unicode();
}
int car(char c)
{
    return static_cast<unsigned char>(c);
}

template <class Testo>
bool leggo(const Testo& testo, double* valore)
{
    qsizetype i = 0;
    qsizetype fine = testo.size();
    while (i < fine && car(testo[i]) == ' ')
        ++i;
    while (fine > i && car(testo[fine - 1]) == ' ')
        --fine;
    bool negativo = false;
    if (i < fine && car(testo[i]) == '-') {
        negativo = true;
        ++i;
    }
    if (i == fine || fine - i > MaxCifre)
        return false;
    double v = 0;
    for (; i < fine; ++i) {
        const int c = car(testo[i]);
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (valore)
        *valore = negativo ? -v : v;
    return true;
}

}  // namespace

bool NumeroVivo(QStringView testo, double* valore)
{
    return leggo(testo, valore);
}

bool NumeroVivo(QByteArrayView testo, double* valore)
{
    return leggo(testo, valore);
}
