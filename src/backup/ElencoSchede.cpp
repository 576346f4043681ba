/*
 * Builds and fills the ticked card list and shows the card of its current line, relying on `nomi`
 * holding the FILE of row i at index i, so list and names must be refilled together.
 */
#include "ElencoSchede.h"

#include "ElencoSpuntato.h"
#include "FiltroTipi.h"
#include "SchedaEtichette.h"

#include <ElencoArchivio.h>

#include <QCheckBox>
#include <QListWidget>

QListWidget* CreoElencoSchede(QWidget* finestra, const std::function<void()>& scelta)
{
    QListWidget* elenco = CreoElencoSpuntato(finestra, scelta);
    elenco->setMinimumHeight(120);
    QFont grassetto = elenco->font();
    grassetto.setBold(true);
    elenco->setFont(grassetto);
    return elenco;
}

QString ElencoSchede(QListWidget* elenco, QStringList& nomi, const FiltroTipi& filtro, int tipoArchivio,
                     const QString& db, const Applicazione& app)
{
    QList<archivio::VoceElenco> voci;
    QString messaggio;
    if (!db.isEmpty()) {
        const auto& k = filtro.TipoFS;
        const auto& f = filtro.TipoFam;
        // The boxes go in index order, AFTM, D_OEM, OEM, which is not their order on screen.
        messaggio = archivio::ElencoArchivio(voci, tipoArchivio, FiltroTipi::Valore(k[0]),
                                             FiltroTipi::Valore(k[1]), FiltroTipi::Valore(k[2]),
                                             FiltroTipi::Valore(f[0]), FiltroTipi::Valore(f[1]), db, app);
    }
    // Cleared even when `db` is empty, so no name of an earlier archive stays behind the emptied
    // list.
    nomi.clear();
    for (const archivio::VoceElenco& v : voci)
        nomi << v.File;
    RiempioElenco(elenco, voci);
    return messaggio;
}

void MostroSchedaCorrente(SchedaEtichette& scheda, const QListWidget* elenco, const QStringList& nomi,
                          const QString& db, const QString& tabella)
{
    const int i = elenco->currentRow();
    if (i < 0)
        return;
    if (!CorrenteSpuntata(elenco)) {
        scheda.PulisciScheda();
        return;
    }
    // value(i) yields an empty string when `nomi` is shorter than the list, where at(i) would read
    // out of range.
    if (!db.isEmpty())
        scheda.MostroVoce(db, tabella, archivio::VoceDi(elenco->model()->index(i, 0), nomi.value(i)));
}
