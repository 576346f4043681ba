/*
 * Answers text, path and edition queries from the program's shared settings.
 */
#include "ContestoProgramma.h"

#include "Testi.h"

#include <Cartella.h>

QString ContestoProgramma::Testo(int base) const
{
    // Base 232 in language 4 asks for entry 3232.
    return TestoLingua(base + 1000 * (LinguaCorrente - 1));
}

QString ContestoProgramma::Percorso(const QString& nome) const
{
    return platform::TrovoVoce(DirProgramma, nome);
}

bool ContestoProgramma::VersioneVQ() const
{
    return CodiceEdizione.trimmed().toUpper() == u"VQ";
}

void ImpostoEdizione(ContestoProgramma& app, const QString& codice)
{
    app.CodiceEdizione = codice;
    const QString c = codice.trimmed().toUpper();
    // A code that matches none of the three, "VQ" included, clears every flag.
    app.VersioneKepa = c == u"KEPA";
    app.VersioneRZT = c == u"RZT";
    app.VersioneOEM = c == u"OEM";
}
