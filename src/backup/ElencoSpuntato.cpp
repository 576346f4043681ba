#include "ElencoSpuntato.h"

#include <QListWidget>
#include <QSignalBlocker>

QListWidget* CreoElencoSpuntato(QWidget* finestra, const std::function<void()>& scelta)
{
    auto* elenco = new QListWidget(finestra);
    elenco->setObjectName(QStringLiteral("ElencoEsi"));
    QObject::connect(elenco, &QListWidget::itemClicked, finestra, [scelta] { scelta(); });
    // A press on a line's box does not make the line current by itself: the
    // card would show the line clicked before.
    QObject::connect(elenco, &QListWidget::itemChanged, finestra, [elenco, scelta](QListWidgetItem* voce) {
        elenco->setCurrentItem(voce);
        scelta();
    });
    return elenco;
}

void RiempioElenco(QListWidget* elenco, const QStringList& nomi)
{
    // Ticking boxes off while the list fills is no choice of the user's.
    const QSignalBlocker blocco(elenco);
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
