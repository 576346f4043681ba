// Arbitrary text through the S-record conversion. Whatever it accepts must
// pass the work-file check and carry every input byte to its own address,
// 0xFF filling the rest, with no record running past 0xFFFF.
#include "../ModelloS19.h"

#include <ConvertoS19.h>
#include <VerificoLavoro.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    const QByteArray ingresso(reinterpret_cast<const char*>(dati), qsizetype(n));
    QByteArray lavoro;
    const int esito = ConvertoTestoS19(ingresso, &lavoro);
    if (esito == S19Assente && !ingresso.isEmpty())
        std::abort();
    if (esito != S19Convertito)
        return 0;
    const auto record = VerificoLavoro(lavoro);
    if (!record)
        std::abort();
    const QString errore = modello::Infedele(ingresso, *record);
    if (!errore.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(errore));
        std::abort();
    }
    return 0;
}
