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

QString TestoFileConMotivo(const Applicazione& app, const QString& testo, const platform::ErroreSistema& errore,
                           int primaStringa)
{
    QString motivo = MotivoErrore(app, errore, primaStringa);
    if (motivo == testo)
        motivo = errore.Testo;
    const QString file = QDir::toNativeSeparators(errore.File);
    const QString riga = file.isEmpty() || motivo.isEmpty() ? file + motivo : file + QStringLiteral(": ") + motivo;
    return riga.isEmpty() ? testo : testo + u'\n' + riga;
}

QString TestoAccessoFile(const Applicazione& app, const platform::ErroreSistema& errore)
{
    return TestoFileConMotivo(app, app.Testo(485), errore);
}
