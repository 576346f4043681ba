// Arbitrary bytes as a label file: the reader must give a table whose names
// are 8 characters and whose widths are -1 to 3, and a table saved and read
// back must read the same.
#include <FileEtichette.h>

#include <CartellaFuzz.h>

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
    const QString file = cartella->filePath(QStringLiteral("CONFEE.INI"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(dati), qint64(dimensione));
    }
    // Few cells keep each run short; the rules are the same for every cell.
    constexpr int Celle = 24;
    TabellaVariabili t;
    LeggoEtichette(file, t, Celle);
    for (int i = 0; i < Celle; ++i) {
        Verifico(t.Nome[size_t(i)].size() == LunghezzaNome);
        Verifico(t.NByte[size_t(i)] >= -1 && t.NByte[size_t(i)] <= 3);
        Verifico(t.Valore[size_t(i)].trimmed().isEmpty());
    }
    if (ScrivoEtichette(file, t, Celle)) {
        TabellaVariabili r;
        LeggoEtichette(file, r, Celle);
        for (int i = 0; i < Celle; ++i) {
            Verifico(r.NByte[size_t(i)] == t.NByte[size_t(i)]);
            // A name's blanks at either end are not kept by the file.
            Verifico(r.Nome[size_t(i)].trimmed() == t.Nome[size_t(i)].trimmed());
        }
    }
    return 0;
}
