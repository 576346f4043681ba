/*
 * Keeps the variables of a memory image as a table with one entry per byte cell, and converts
 * their values between the image's hex text, the table and what the user sees or types. The width
 * code in NByte drives everything: 0 to 3 means a variable of one to four bytes starting at that
 * cell, -1 a cell covered by an earlier one. Widths must therefore be in place before
 * CaricoImmagine cuts the image into values. An edit passes through CifreDaTesto, then
 * ScrivoVariabile puts its digits into the file and the table.
 */
#include "TabellaVariabili.h"

#include <LetturaFile.h>
#include <Numeri.h>
#include <ScritturaFile.h>

namespace {
constexpr int ByteRiga = 16;
// 32 hex digits and CR LF: an image of 512 bytes is 32 rows of 34 characters, 1088 in all.
constexpr int CaratteriRiga = 2 * ByteRiga + 2;

QString Vuoto()
{
    return QString(LunghezzaNome, u' ');
}
}  // namespace

TabellaVariabili::TabellaVariabili()
{
    Azzero();
}

void TabellaVariabili::Azzero()
{
    Nome.fill(Vuoto());
    NByte.fill(0);
    Valore.fill(Vuoto());
}

void TabellaVariabili::SvuotoValori()
{
    Valore.fill(Vuoto());
}

// Gives 0 for a covered or out-of-range cell, and cuts a variable that would run past the end:
// code 3 at cell 510 of 512 gives 2, not 4.
int ByteCella(const TabellaVariabili& t, int numCelle, int cella)
{
    if (cella < 0 || cella >= numCelle || t.NByte[size_t(cella)] < 0)
        return 0;
    return qMin(t.NByte[size_t(cella)] + 1, numCelle - cella);
}

// All or nothing: a size off by one character, a wrong line end or a single bad digit refuses the
// whole image.
std::optional<QByteArray> LeggoTestoImmagine(const QByteArray& testo, int numByte)
{
    if (numByte <= 0 || numByte % ByteRiga != 0 || testo.size() != numByte / ByteRiga * CaratteriRiga)
        return std::nullopt;
    QByteArray byte;
    byte.reserve(numByte);
    for (qsizetype riga = 0; riga < testo.size(); riga += CaratteriRiga) {
        if (testo.at(riga + CaratteriRiga - 2) != '\r' || testo.at(riga + CaratteriRiga - 1) != '\n')
            return std::nullopt;
        for (int j = 0; j < 2 * ByteRiga; j += 2) {
            const int alta = platform::ValoreCifraHex(QChar::fromLatin1(testo.at(riga + j)));
            const int bassa = platform::ValoreCifraHex(QChar::fromLatin1(testo.at(riga + j + 1)));
            if (alta < 0 || bassa < 0)
                return std::nullopt;
            byte.append(char(alta * 16 + bassa));
        }
    }
    return byte;
}

QByteArray TestoImmagine(const QByteArray& byte)
{
    QByteArray testo;
    for (qsizetype i = 0; i < byte.size(); i += ByteRiga)
        testo += byte.mid(i, ByteRiga).toHex().toUpper() + "\r\n";
    return testo;
}

// The old values go first, so a failed load leaves blanks rather than another image's data; names
// and widths stay.
bool CaricoImmagine(int numCelle, const QString& file, TabellaVariabili& t)
{
    t.SvuotoValori();
    // Read without opening what is no file: a pipe would wait for ever.
    const auto testo = platform::LeggoFile(file, qint64(numCelle / ByteRiga * CaratteriRiga) + 1);
    const auto byte = testo ? LeggoTestoImmagine(*testo, numCelle) : std::nullopt;
    if (!byte)
        return false;
    for (int cella = 0; cella < numCelle; ++cella) {
        const int n = ByteCella(t, numCelle, cella);
        if (n > 0)
            t.Valore[size_t(cella)] = platform::AllineoDestra(platform::HexDaByte(byte->mid(cella, n)), LunghezzaNome);
    }
    return true;
}

QString DecimaleDaHex(const QString& cifre)
{
    if (cifre.isEmpty())
        return QString();
    bool ok = false;
    const qint64 valore = cifre.toLongLong(&ok, 16);
    if (!ok)
        return QString();
    // Two- and four-byte values are read as signed, the other widths as unsigned: "FFFE" gives -2,
    // but "FE" gives 254.
    switch (cifre.size()) {
    case 4:
        return QString::number(qint16(quint16(valore)));
    case 8:
        return QString::number(qint32(quint32(valore)));
    default:
        return QString::number(valore);
    }
}

// The cell must lie within the table. A mode that is neither hexadecimal nor decimal gives
// nothing, and the page then leaves its boxes as they are.
std::optional<TestoCasella> TestoValore(const TabellaVariabili& t, int cella, int modo)
{
    const QString v = t.Valore[size_t(cella)].trimmed();
    const int codice = t.NByte[size_t(cella)];
    if (modo == ModoEsadecimale)
        return TestoCasella{v, codice < 0 ? 0 : 2 * (codice + 1)};
    if (modo == ModoDecimale)
        return TestoCasella{DecimaleDaHex(v), LunghezzaDecimale};
    return std::nullopt;
}

std::optional<QString> CifreDaTesto(const QString& testo, int modo, int numByte)
{
    const QString t = testo.trimmed();
    if (t.isEmpty() || numByte < 1 || numByte > 4)
        return std::nullopt;
    const int cifre = 2 * numByte;
    if (modo == ModoEsadecimale) {
        if (t.size() > cifre || !platform::SoloHex(t))
            return std::nullopt;
        return t.toUpper().rightJustified(cifre, u'0');
    }
    if (modo != ModoDecimale)
        return std::nullopt;
    // Ten digits are enough for 4294967295, the largest four-byte value, and keep the conversion
    // below from overflowing. Leading zeros count too.
    const QStringView corpo = t.startsWith(u'-') ? QStringView(t).mid(1) : QStringView(t);
    if (corpo.isEmpty() || corpo.size() > 10)
        return std::nullopt;
    for (QChar c : corpo)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 valore = t.toLongLong();
    // Both the signed and the unsigned reading are accepted: one byte takes -128 to 255.
    const qint64 minimo = -(qint64(1) << (8 * numByte - 1));
    const qint64 massimo = (qint64(1) << (8 * numByte)) - 1;
    if (valore < minimo || valore > massimo)
        return std::nullopt;
    // The mask keeps the low bytes of the two's complement: -2 in two bytes becomes FFFE, the same
    // digits as 65534.
    const quint64 maschera = (quint64(1) << (8 * numByte)) - 1;
    return QString::number(quint64(valore) & maschera, 16).toUpper().rightJustified(cifre, u'0');
}

bool ScrivoCifreImmagine(const QString& file, int cella, const QString& cifre, platform::ErroreSistema* errore)
{
    // Read without opening what is no file: a pipe would wait for ever.
    const auto letto = platform::LeggoFile(file, -1, errore);
    if (!letto)
        return false;
    QByteArray testo = *letto;
    // The division drops any odd remainder, but the strict parse below catches it: 1089 characters
    // give 512 bytes, which need exactly 1088.
    const int numByte = int(testo.size() / CaratteriRiga * ByteRiga);
    const QByteArray nuove = cifre.toLatin1();
    if (!LeggoTestoImmagine(testo, numByte) || nuove.isEmpty() || nuove.size() % 2 != 0
        || !platform::SoloHex(cifre) || cella < 0 || cella + nuove.size() / 2 > numByte) {
        // The file is there but holds no such image: no reason of the system.
        platform::AnnotoErrore(errore, 0, file);
        return false;
    }
    // Only the variable's digits change; every other character, line ends
    // included, stays as it was.
    for (qsizetype j = 0; j < nuove.size() / 2; ++j) {
        const int b = cella + int(j);
        // Worked out for each byte, since a variable may cross a row: a two-byte one at cell 15
        // goes to positions 30 and 34, stepping over the line end at 32 and 33.
        const qsizetype pos = qsizetype(b / ByteRiga) * CaratteriRiga + 2 * (b % ByteRiga);
        testo[pos] = nuove[2 * j];
        testo[pos + 1] = nuove[2 * j + 1];
    }
    return platform::ScrivoFileIntero(file, testo, errore);
}

// With soloConFile the table follows the file and keeps its old value if the write fails; without
// it the table takes the value regardless. The result speaks of the file alone.
bool ScrivoVariabile(const QString& file, int cella, const QString& cifre, TabellaVariabili& t, bool soloConFile,
                     platform::ErroreSistema* errore)
{
    const bool scritto = ScrivoCifreImmagine(file, cella, cifre, errore);
    if (scritto || !soloConFile)
        t.Valore[size_t(cella)] = platform::AllineoDestra(cifre, LunghezzaNome);
    return scritto;
}

// The last covered cell must exist too: with 512 cells, code 3 is allowed at cell 508 but not at
// 509.
bool LarghezzaAmmessa(int numCelle, int cella, int codice)
{
    return cella >= 0 && cella < numCelle && codice >= -1 && codice <= 3 && cella + qMax(codice, 0) < numCelle;
}

// Frees the cells covered by the old width, then covers those of the new one. The code itself is
// not checked here; LarghezzaAmmessa gives the limits.
void CambioLarghezza(TabellaVariabili& t, int numCelle, int cella, int codice)
{
    if (cella < 0 || cella >= numCelle)
        return;
    const int vecchio = t.NByte[size_t(cella)];
    // A follower that carries a width of its own (a hand-edited file) keeps
    // it until it is covered again below, which frees its own followers.
    for (int i = 1; i <= vecchio && cella + i < numCelle; ++i)
        if (t.NByte[size_t(cella + i)] < 0)
            t.NByte[size_t(cella + i)] = 0;
    for (int i = 1; i <= codice && cella + i < numCelle; ++i) {
        // A cell about to be covered first lets go of its own followers, or they would stay hidden
        // with no owner. If cell 10 grows to code 3 and cell 13 had code 1, cell 14 becomes a
        // one-byte variable. The call goes one level deep, as code -1 covers nothing.
        CambioLarghezza(t, numCelle, cella + i, -1);
        t.NByte[size_t(cella + i)] = -1;
    }
    t.NByte[size_t(cella)] = qint16(codice);
}
