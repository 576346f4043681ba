/*
 * Moves settings from two ini files into the Applicazione object, one profile key at a time, and
 * writes first-run defaults when a file is absent. LeggoImpostazioni repairs a bad value in the
 * file as it reads, while LeggoConfSeriale never writes. CreoConfSeriale ends by reading the file
 * back, so app.Config is filled by the same path on a first run as on later ones.
 */
#include "Impostazioni.h"

#include "Applicazione.h"
#include "Routine.h"

#include <Numeri.h>
#include <Profilo.h>

using platform::profileString;
using platform::writeProfileString;

namespace {

const QString Config = QStringLiteral("CONFIG.INI");
const QString Vork = QStringLiteral("VORK.INI");
const QString Seriale = QStringLiteral("SERIALE");

}  // namespace

void LeggoImpostazioni(Applicazione& app)
{
    const QString ini = app.Percorso(Vork);
    const QString sezione = QStringLiteral("IMPOSTAZIONI");

    app.LinguaCorrente = 4;
    const QString lingua = profileString(ini, sezione, QStringLiteral("Lingua"), QStringLiteral("4"));
    // A missing key reads as "4" and passes this test, so only a bad value that is present gets
    // rewritten. The range is tested before rounding, so 4.2 is refused.
    if (platform::IsNumeric(lingua) && platform::Val(lingua) >= 1 && platform::Val(lingua) <= 4)
        app.LinguaCorrente = int(platform::ArrotondoPari(platform::Val(lingua)));
    else
        writeProfileString(ini, sezione, QStringLiteral("Lingua"), QStringLiteral("4"));

    app.TipoComputer = 1;
    const QString computer = profileString(ini, sezione, QStringLiteral("Computer"), QStringLiteral("1"));
    const double c = platform::Val(computer);
    // Exactly 0 or 1 passes, so the cast to int loses nothing; 0.5 goes to the else branch, which
    // puts 1 in the file to match the value set above.
    if (platform::IsNumeric(computer) && (c == 0 || c == 1))
        app.TipoComputer = int(c);
    else
        writeProfileString(ini, sezione, QStringLiteral("Computer"), QStringLiteral("1"));
}

void LeggoConfSeriale(Applicazione& app)
{
    const QString ini = app.Percorso(Config);
    auto leggo = [&](const char* chiave, const char* difetto) {
        return profileString(ini, Seriale, QString::fromLatin1(chiave), QString::fromLatin1(difetto));
    };
    app.Config.Com = platform::AllineoSinistra(leggo("COM", "COM1"), 5);
    app.Config.BaudRate = platform::AllineoSinistra(leggo("BAUD_RATE", "19200"), 5);
    app.Config.Parita = platform::AllineoSinistra(leggo("PARITA", "Nessuna"), 7);
    // A value that is not a number has no meaning as a data width: it reads
    // as 0 and the port refuses it when it is opened.
    const double bitDati = platform::Val(leggo("BIT_DATI", "8"));
    // The limits are those of a 16-bit integer and are tested before the conversion, because a
    // double outside the target range has no defined result: 40000 gives 0.
    app.Config.BitDati = (bitDati >= -32768 && bitDati <= 32767)
                             ? std::int16_t(platform::ArrotondoPari(bitDati)) : std::int16_t(0);
    app.Config.BitStop = leggo("BIT_STOP", "1");
}

void CreoConfSeriale(Applicazione& app)
{
    const QString ini = app.Percorso(Config);
    // An existing file is not completed: a key missing from it takes the reading default, so
    // BAUD_RATE is then 19200, while a newly written file gives 38400.
    if (!EsisteFile(ini, AttributoFile)) {
        writeProfileString(ini, Seriale, QStringLiteral("COM"), QStringLiteral("COM1"));
        writeProfileString(ini, Seriale, QStringLiteral("BAUD_RATE"), QStringLiteral("38400"));
        writeProfileString(ini, Seriale, QStringLiteral("PARITA"), QStringLiteral("Nessuna"));
        writeProfileString(ini, Seriale, QStringLiteral("BIT_DATI"), QStringLiteral("8"));
        writeProfileString(ini, Seriale, QStringLiteral("BIT_STOP"), QStringLiteral("1"));
    }
    LeggoConfSeriale(app);
}

void CreoIniDefault(const Applicazione& app)
{
    const QString ini = app.Percorso(Vork);
    if (EsisteFile(ini, AttributoFile))
        return;
    const QString grafici = QStringLiteral("GRAFICI");
    writeProfileString(ini, grafici, QStringLiteral("Grafico_1"), QStringLiteral("0"));
    writeProfileString(ini, grafici, QStringLiteral("Grafico_3"), QStringLiteral("1"));
    writeProfileString(ini, grafici, QStringLiteral("Grafico_2"), QStringLiteral("2"));
    writeProfileString(ini, grafici, QStringLiteral("Grafico_4"), QStringLiteral("4"));
    writeProfileString(ini, QStringLiteral("SCHEMI"), QStringLiteral("Directory"), QString());
}
