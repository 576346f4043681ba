#include "OrdineTesti.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <array>
#include <utility>

namespace platform {

namespace {

// A character's plain capital form: one or two characters (the second 0).
using Piegato = std::pair<char16_t, char16_t>;

// The letter without its accents, in capitals when the capital is a
// single-byte character (µ has none).
char16_t Base(char16_t c)
{
    const QString scomposto = QString(QChar(c)).normalized(QString::NormalizationForm_D);
    const QChar base = scomposto.isEmpty() ? QChar(c) : scomposto.front();
    const QChar maiuscola = base.toUpper();
    return maiuscola.unicode() <= 0xFF ? maiuscola.unicode() : base.unicode();
}

// Letters that have no accented decomposition but a plain spelling.
Piegato Speciale(char16_t c)
{
    switch (c) {
    case 0xDF: return {u'S', u'S'};           // ß
    case 0xC6: case 0xE6: return {u'A', u'E'};  // Æ æ
    case 0x152: case 0x153: return {u'O', u'E'};  // Œ œ
    case 0xD8: case 0xF8: return {u'O', 0};   // Ø ø
    case 0xD0: case 0xF0: return {u'D', 0};   // Ð ð
    case 0xDE: case 0xFE: return {u'T', u'H'};  // Þ þ
    default: return {0, 0};
    }
}

Piegato Piego(char16_t c)
{
    // The single-byte set, worked out once from the character database.
    static const std::array<Piegato, 256> tabella = [] {
        std::array<Piegato, 256> t{};
        for (char16_t i = 0; i < 256; ++i) {
            const Piegato s = Speciale(i);
            t[i] = s.first ? s : Piegato{Base(i), 0};
        }
        return t;
    }();
    if (c < 256)
        return tabella[c];
    if (QChar::isSurrogate(c))
        return {c, 0};
    const Piegato s = Speciale(c);
    return s.first ? s : Piegato{Base(c), 0};
}

// Walks the folded characters of a text; -1 at its end.
class Chiave {
public:
    explicit Chiave(QStringView testo) : t_(testo) {}
    int Prossimo()
    {
        if (coda_) {
            const char16_t c = coda_;
            coda_ = 0;
            return c;
        }
        if (i_ == t_.size())
            return -1;
        const Piegato p = Piego(t_[i_++].unicode());
        coda_ = p.second;
        return p.first;
    }

private:
    QStringView t_;
    qsizetype i_ = 0;
    char16_t coda_ = 0;
};

// The capital as the single-byte set has it (UgualeByte's rule).
char16_t Maiuscola(QChar c)
{
    const QChar m = c.toUpper();
    return m.unicode() <= 0xFF ? m.unicode() : c.unicode();
}

}  // namespace

QString ChiaveTesto(QStringView testo)
{
    QString r;
    r.reserve(testo.size());
    Chiave k(testo.trimmed());
    for (int c = k.Prossimo(); c >= 0; c = k.Prossimo())
        r.append(QChar(char16_t(c)));
    return r;
}

int ConfrontoTesti(QStringView a, QStringView b)
{
    a = a.trimmed();
    b = b.trimmed();
    Chiave ka(a), kb(b);
    for (;;) {
        const int x = ka.Prossimo();
        const int y = kb.Prossimo();
        if (x != y)
            return x < y ? -1 : 1;
        if (x < 0)
            break;
    }
    // The same plain letters: the accents decide, case never does.
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
        const char16_t x = Maiuscola(a[i]);
        const char16_t y = Maiuscola(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

bool Ascii(const char* t, int n)
{
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(t[i]) >= 0x80)
            return false;
    return true;
}

bool SpazioAscii(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The same order for texts all in ASCII, where folding is only the capital
// of a small letter, one character for one, so the accents' tie-break never
// has anything to decide. Database keys (plates, makes, models) nearly
// always are, and an index compares them many times per row stored.
int ConfrontoAscii(const char* a, int na, const char* b, int nb)
{
    while (na > 0 && SpazioAscii(*a))
        ++a, --na;
    while (na > 0 && SpazioAscii(a[na - 1]))
        --na;
    while (nb > 0 && SpazioAscii(*b))
        ++b, --nb;
    while (nb > 0 && SpazioAscii(b[nb - 1]))
        --nb;
    const auto maiuscola = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    for (int i = 0; i < na && i < nb; ++i) {
        const char x = maiuscola(a[i]);
        const char y = maiuscola(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

}  // namespace

int ConfrontoTestiUtf8(const char* a, int lunghezzaA, const char* b, int lunghezzaB)
{
    if (Ascii(a, lunghezzaA) && Ascii(b, lunghezzaB))
        return ConfrontoAscii(a, lunghezzaA, b, lunghezzaB);
    // UTF-16 never takes more units than UTF-8 takes bytes.
    QVarLengthArray<QChar, 128> ua(lunghezzaA), ub(lunghezzaB);
    QStringDecoder da(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QStringDecoder db(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QChar* fa = da.appendToBuffer(ua.data(), QByteArrayView(a, lunghezzaA));
    const QChar* fb = db.appendToBuffer(ub.data(), QByteArrayView(b, lunghezzaB));
    return ConfrontoTesti(QStringView(ua.data(), fa - ua.data()), QStringView(ub.data(), fb - ub.data()));
}

bool IniziaCome(QStringView testo, QStringView inizio)
{
    Chiave kt(testo.trimmed()), ki(inizio.trimmed());
    for (;;) {
        const int y = ki.Prossimo();
        if (y < 0)
            return true;
        if (kt.Prossimo() != y)
            return false;
    }
}

}  // namespace platform
