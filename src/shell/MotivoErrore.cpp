#include "MotivoErrore.h"

#include "Applicazione.h"

#include <ScritturaFile.h>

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
