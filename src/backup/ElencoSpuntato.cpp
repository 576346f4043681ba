#include "ElencoSpuntato.h"

#include <Finestre.h>

#include <QListWidget>
#include <QSignalBlocker>

QListWidget* CreoElencoSpuntato(QWidget* finestra, const std::function<void()>& scelta)
{
    auto* elenco = new QListWidget(finestra);
    elenco->setObjectName(QStringLiteral("ElencoEsi"));
    SeguoScelta(elenco, scelta);
    // A press on a line's box does not make the line current by itself: the
    // card would show the line clicked before. A line chosen already shows
    // its card again, ticked or not.
    QObject::connect(elenco, &QListWidget::itemChanged, finestra, [elenco, scelta](QListWidgetItem* voce) {
        const bool giaScelta = elenco->currentItem() == voce && voce->isSelected();
        elenco->setCurrentItem(voce);
        if (giaScelta)
            scelta();
    });
    return elenco;
}

namespace {

void Riempio(QListWidget* elenco, const QStringList& righe, const QList<qint64>& chiavi)
{
    // Ticking boxes off while the list fills is no choice of the user's.
    const QSignalBlocker blocco(elenco);
    elenco->clear();
    for (int i = 0; i < righe.size(); ++i) {
        auto* voce = new QListWidgetItem(righe[i], elenco);
        voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
        voce->setCheckState(Qt::Unchecked);
        if (i < chiavi.size())
            voce->setData(archivio::RuoloChiave, chiavi[i]);
    }
}

}  // namespace

void RiempioElenco(QListWidget* elenco, const QStringList& nomi)
{
    Riempio(elenco, nomi, {});
}

void RiempioElenco(QListWidget* elenco, const QList<archivio::VoceElenco>& voci)
{
    QStringList righe;
    QList<qint64> chiavi;
    for (const archivio::VoceElenco& v : voci) {
        righe << v.Riga;
        chiavi << v.Chiave;
    }
    Riempio(elenco, righe, chiavi);
}

QStringList NomiSpuntati(const QListWidget* elenco)
{
    QStringList nomi;
    for (int i = 0; i < elenco->count(); ++i)
        if (elenco->item(i)->checkState() == Qt::Checked)
            nomi << elenco->item(i)->text().trimmed();
    return nomi;
}

bool CorrenteSpuntata(const QListWidget* elenco)
{
    const QListWidgetItem* voce = elenco->currentItem();
    return voce && voce->checkState() == Qt::Checked;
}

QList<archivio::VoceElenco> VociSpuntate(const QListWidget* elenco, const QStringList& nomi)
{
    QList<archivio::VoceElenco> voci;
    for (int i = 0; i < elenco->count() && i < nomi.size(); ++i)
        if (elenco->item(i)->checkState() == Qt::Checked)
            voci.append(archivio::VoceDi(elenco->model()->index(i, 0), nomi.at(i)));
    return voci;
}
