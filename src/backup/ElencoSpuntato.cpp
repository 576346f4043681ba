#include "ElencoSpuntato.h"

#include <QListWidget>

void RiempioElenco(QListWidget* elenco, const QStringList& nomi)
{
    elenco->clear();
    for (const QString& n : nomi) {
        auto* voce = new QListWidgetItem(n, elenco);
        voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
        voce->setCheckState(Qt::Unchecked);
    }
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
            voci.append({elenco->item(i)->text(), nomi.at(i)});
    return voci;
}
