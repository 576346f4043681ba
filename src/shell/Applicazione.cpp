/*
 * Derives texts, paths and edition flags from the application's settings.
 */
#include "Applicazione.h"

#include "Testi.h"

#include <Cartella.h>

QString Applicazione::Testo(int base) const
{
    // Each language is 1000 numbers apart: string 170 stays 170 in language 1 and becomes 2170 in
    // language 3.
    return TestoLingua(base + 1000 * (LinguaCorrente - 1));
}

QString Applicazione::Percorso(const QString& nome) const
{
    return platform::TrovoVoce(DirProgramma, nome);
}

bool Applicazione::VersioneVQ() const
{
    return CodiceEdizione.trimmed().toUpper() == u"VQ";
}

void ImpostoEdizione(Applicazione& app, const QString& codice)
{
    app.CodiceEdizione = codice;
    const QString c = codice.trimmed().toUpper();
    app.VersioneKepa = c == u"KEPA";
    app.VersioneRZT = c == u"RZT";
    app.VersioneOEM = c == u"OEM";
}
