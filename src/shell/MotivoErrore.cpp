#include "MotivoErrore.h"

#include "Applicazione.h"

#include <ScritturaFile.h>

#include <QDir>

#include <cerrno>

QString MotivoErrore(const Applicazione& app, const platform::ErroreSistema& errore, int primaStringa)
{
    const int posizione = platform::PosizioneErrore(errore.Condizione());
    if (posizione >= 0) {
        const QString testo = app.Testo(primaStringa + posizione);
        if (!testo.isEmpty())
            return testo;
    }
    return errore.Testo;
}

QString TestoConMotivo(const QString& testo, const QString& motivo)
{
    if (motivo.isEmpty() || motivo == testo)
        return testo;
    return testo + u'\n' + motivo;
}

QString TestoAccessoFile(const Applicazione& app, const platform::ErroreSistema& errore)
{
    const QString titolo = app.Testo(485);
    QString motivo = MotivoErrore(app, errore);
    if (motivo == titolo)
        motivo = errore.Testo;
    const QString file = QDir::toNativeSeparators(errore.File);
    return titolo + u'\n' + (motivo.isEmpty() ? file : file + QStringLiteral(": ") + motivo);
}

QString TestoFileIlleggibile(const Applicazione& app, const platform::ErroreSistema& errore, int assente)
{
    // A missing file or a missing folder on its way: nothing stands there.
    if (errore.Numero == ENOENT || errore.Numero == ENOTDIR)
        return app.Testo(assente);
    return TestoAccessoFile(app, errore);
}
