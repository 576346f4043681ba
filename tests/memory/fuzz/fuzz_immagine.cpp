// Arbitrary bytes as a memory image file, and as a value typed into the cell
// editor: an image is accepted only whole, the values loaded from it are the
// digits of their own bytes, a stored value changes only its own digits.
#include <TabellaVariabili.h>

#include <CartellaFuzz.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> cartella;

void Verifico(bool condizione)
{
    if (!condizione)
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    cartella = CartellaFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione)
{
    const QByteArray ingresso(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
    const auto byte = LeggoTestoImmagine(ingresso);
    Verifico(!byte || (byte->size() == NumCelle && ingresso.size() == 1088));
    if (byte)
        Verifico(TestoImmagine(*byte) == ingresso.toUpper());

    // The first bytes pick a cell, a width, a mode; the rest is typed text.
    if (ingresso.size() < 3)
        return 0;
    const int cella = (std::uint8_t(ingresso[0]) * 2) % NumCelle;
    const int numByte = std::uint8_t(ingresso[1]) % 4 + 1;
    const int modo = std::uint8_t(ingresso[2]) % 3;
    const QString testo = QString::fromLatin1(ingresso.mid(3, 16));
    const auto cifre = CifreDaTesto(testo, modo, numByte);
    if (!cifre)
        return 0;
    Verifico(cifre->size() == 2 * numByte);
    if (modo == ModoDecimale) {
        const qint64 valore = testo.trimmed().toLongLong();
        const quint64 maschera = (quint64(1) << (8 * numByte)) - 1;
        Verifico((quint64(valore) & maschera) == cifre->toULongLong(nullptr, 16));
    }

    QByteArray immagine(NumCelle, '\x5A');
    const QString file = cartella->filePath(QStringLiteral("IMG.APP"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(TestoImmagine(immagine));
    }
    TabellaVariabili t;
    t.NByte[size_t(cella)] = qint16(numByte - 1);
    const bool entra = cella + numByte <= NumCelle;
    Verifico(ScrivoVariabile(file, cella, *cifre, t, true) == entra);
    Verifico(CaricoImmagine(NumCelle, file, t));
    if (entra) {
        Verifico(t.Valore[size_t(cella)].trimmed() == *cifre);
        immagine.replace(cella, numByte, QByteArray::fromHex(cifre->toLatin1()));
    }
    QFile f(file);
    Verifico(f.open(QIODevice::ReadOnly) && f.readAll() == TestoImmagine(immagine));
    return 0;
}
