/*
 * Moves cell names and width codes between a table in memory and an INI file, one pair of keys per
 * cell index. Reading brings names to a fixed length and widths to a small code; writing trims the
 * names again, so the padding stays out of the file.
 */
#include "FileEtichette.h"

#include <Numeri.h>
#include <Profilo.h>

namespace {
const QString Sezione = QStringLiteral("CONFIG");
}

qint16 CodiceLarghezza(const QString& testo)
{
    if (!platform::IsNumeric(testo))
        return 0;
    const double valore = platform::Val(testo);
    // The range is tested before rounding: 3.4 gives -1 although it would round to 3, while 2.5
    // passes and gives 2.
    if (valore < -1 || valore > 3)
        return -1;
    return qint16(platform::ArrotondoPari(valore));
}

void LeggoEtichette(const QString& percorso, TabellaVariabili& t, int numCelle)
{
    const platform::FileProfilo file(percorso);
    for (int i = 0; i < numCelle && i < NumCelle; ++i) {
        const QString n = QString::number(i);
        t.Nome[size_t(i)] = platform::AllineoSinistra(
            file.Leggo(Sezione, QStringLiteral("Nome_") + n, QString()), LunghezzaNome);
        t.NByte[size_t(i)] = CodiceLarghezza(file.Leggo(Sezione, QStringLiteral("NByte_") + n, QStringLiteral("0")));
    }
    t.SvuotoValori();
}

bool ScrivoEtichette(const QString& percorso, const TabellaVariabili& t, int numCelle,
                     platform::ErroreSistema* errore)
{
    platform::FileProfilo file(percorso);
    for (int i = 0; i < numCelle && i < NumCelle; ++i) {
        const QString n = QString::number(i);
        file.Scrivo(Sezione, QStringLiteral("Nome_") + n, t.Nome[size_t(i)].trimmed());
        file.Scrivo(Sezione, QStringLiteral("NByte_") + n, QString::number(t.NByte[size_t(i)]));
    }
    return file.Salvo(percorso, errore);
}

QString FileEtichetteRAM(int centralinaGemella, int tipoCentralina)
{
    // Within either pair a kind above 0 takes the _O file, so (1, 0) gives CONFRAMQ.INI and (0, 1)
    // CONFRAM_O.INI.
    if (centralinaGemella == 1)
        return tipoCentralina > 0 ? FileLabelRAMGemellaOem : FileLabelRAMGemellaAftm;
    return tipoCentralina > 0 ? FileLabelRAMOem : FileLabelRAMAftm;
}
