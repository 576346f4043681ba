#include "MotivoErrore.h"

#include "Applicazione.h"

#include <ScritturaFile.h>

#include <QDir>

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

namespace {

// The reason of a file-access failure: where the program's own text of the
// condition is the message itself, the system's own says more.
QString MotivoAccesso(const Applicazione& app, const platform::ErroreSistema& errore)
{
    const QString motivo = MotivoErrore(app, errore);
    return motivo == app.Testo(485) ? errore.Testo : motivo;
}

}  // namespace

QString TestoAccessoFile(const Applicazione& app, const platform::ErroreSistema& errore)
{
    const QString motivo = MotivoAccesso(app, errore);
    const QString file = QDir::toNativeSeparators(errore.File);
    return app.Testo(485) + u'\n' + (motivo.isEmpty() ? file : file + QStringLiteral(": ") + motivo);
}

QString RigaAccessoFile(const Applicazione& app, const platform::ErroreSistema& errore)
{
    const QString motivo = MotivoAccesso(app, errore);
    return motivo.isEmpty() ? app.Testo(485) : app.Testo(485) + QStringLiteral(": ") + motivo;
}
