/*
 * Turns a system error into the words shown to the user. A lookup by the error's condition comes
 * first, and the system's own text fills in where that finds nothing. MotivoErrore returns the
 * bare reason as a string, while TestoFileConMotivo packs message, native path and reason into a
 * TestoFile.
 */
#include "MotivoErrore.h"

#include <ContestoProgramma.h>
#include <ScritturaFile.h>
#include <Testi.h>

#include <QDir>

namespace {

// The program's text of the condition of `errore`, empty when it has none.
QString TestoCondizione(int lingua, const platform::ErroreSistema& errore, int primaStringa)
{
    // A negative position means the condition has no string here. The strings of one language lie
    // 1000 after those of the one before: language 4, first string 480 and position 2 give 480 + 2
    // + 3000 = 3482.
    const int posizione = platform::PosizioneErrore(errore.Condizione());
    return posizione >= 0 ? TestoLingua(primaStringa + posizione + 1000 * (lingua - 1)) : QString();
}

}  // namespace

QString MotivoErrore(const ContestoProgramma& app, const platform::ErroreSistema& errore, int primaStringa)
{
    const QString testo = TestoCondizione(app.LinguaCorrente, errore, primaStringa);
    return testo.isEmpty() ? errore.Testo : testo;
}

QString TestoConMotivo(const QString& testo, const QString& motivo)
{
    if (motivo.isEmpty() || motivo == testo)
        return testo;
    return testo + u'\n' + motivo;
}

TestoFile TestoFileConMotivo(int lingua, const QString& testo, const platform::ErroreSistema& errore,
                             int primaStringa)
{
    QString motivo = TestoCondizione(lingua, errore, primaStringa);
    // "Path or file access error" is no reason: the system says which.
    if (motivo.isEmpty() || motivo == testo || errore.Condizione() == platform::ErroreFile::AccessoPercorso)
        motivo = errore.Testo;
    return TestoFile(testo, QDir::toNativeSeparators(errore.File), motivo);
}

TestoFile TestoFileConMotivo(const ContestoProgramma& app, const QString& testo,
                             const platform::ErroreSistema& errore, int primaStringa)
{
    return TestoFileConMotivo(app.LinguaCorrente, testo, errore, primaStringa);
}

TestoFile TestoAccessoFile(const ContestoProgramma& app, const platform::ErroreSistema& errore)
{
    return TestoFileConMotivo(app, app.Testo(485), errore);
}
