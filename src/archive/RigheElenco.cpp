#include "RigheElenco.h"

#include <QFontMetrics>
#include <QListView>

#include <algorithm>
#include <cmath>

namespace archivio {

RigheElenco::RigheElenco(QListView* elenco) : QStyledItemDelegate(elenco), elenco_(elenco)
{
    elenco->setItemDelegate(this);
    elenco->setUniformItemSizes(true);
    elenco->setTextElideMode(Qt::ElideNone);
}

qreal RigheElenco::Larghezza(const QString& riga)
{
    // Character by character: the lines are single-byte text, so a few
    // hundred measures serve thousands of lines.
    const QFontMetricsF fm(elenco_->font());
    qreal w = 0;
    for (QChar c : riga) {
        const char16_t u = c.unicode();
        if (u >= caratteri_.size()) {
            w += fm.horizontalAdvance(c);
            continue;
        }
        if (caratteri_[u] < 0)
            caratteri_[u] = fm.horizontalAdvance(c);
        w += caratteri_[u];
    }
    return w;
}

void RigheElenco::Misuro(const QStringList& righe)
{
    // The font may have changed since the last lines.
    caratteri_.fill(-1);
    qreal massima = 0;
    for (const QString& r : righe)
        massima = std::max(massima, Larghezza(r));
    larghezza_ = Arrotondo(massima);
}

void RigheElenco::Aggiungo(const QString& riga)
{
    caratteri_.fill(-1);
    larghezza_ = std::max(larghezza_, Arrotondo(Larghezza(riga)));
}

int RigheElenco::Arrotondo(qreal larghezza) const
{
    // Kerning may move a line's end by a little from the sum of its
    // characters: one character's room covers it.
    return int(std::ceil(larghezza)) + QFontMetrics(elenco_->font()).averageCharWidth();
}

QSize RigheElenco::sizeHint(const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const
{
    QSize s = QStyledItemDelegate::sizeHint(opzioni, indice);
    // The row's own margins around the widest line.
    const int margini = s.width() - opzioni.fontMetrics.horizontalAdvance(indice.data().toString());
    s.setWidth(std::max(s.width(), larghezza_ + margini));
    return s;
}

}  // namespace archivio
