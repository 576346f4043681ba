#pragma once
// Mouse clicks on a list with check boxes, where a user clicks: on a line's
// text, or on its box, each found as the list's item delegate finds it.
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

// The part `parte` (text or check box) of the line `voce`.
inline QRect ParteVoce(QListWidget* elenco, QListWidgetItem* voce, QStyle::SubElement parte)
{
    if (!voce)
        return {};
    QStyleOptionViewItem opzioni;
    opzioni.initFrom(elenco);
    opzioni.rect = elenco->visualItemRect(voce);
    opzioni.features = QStyleOptionViewItem::HasDisplay;
    if (voce->flags() & Qt::ItemIsUserCheckable) {
        opzioni.features |= QStyleOptionViewItem::HasCheckIndicator;
        opzioni.checkState = voce->checkState();
    }
    opzioni.text = voce->text();
    opzioni.font = elenco->font();
    opzioni.fontMetrics = QFontMetrics(elenco->font());
    return elenco->style()->subElementRect(parte, &opzioni, elenco);
}

// The same of the first line `testo`.
inline QRect ParteVoce(QListWidget* elenco, const QString& testo, QStyle::SubElement parte)
{
    const auto voci = elenco->findItems(testo, Qt::MatchExactly);
    return voci.isEmpty() ? QRect() : ParteVoce(elenco, voci.first(), parte);
}

inline void ClicTesto(QListWidget* elenco, const QString& testo)
{
    const QRect r = ParteVoce(elenco, testo, QStyle::SE_ItemViewItemText);
    QVERIFY2(r.isValid(), qPrintable(testo));
    QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, r.center());
}

inline void ClicCasella(QListWidget* elenco, const QString& testo)
{
    const QRect r = ParteVoce(elenco, testo, QStyle::SE_ItemViewItemCheckIndicator);
    QVERIFY2(r.isValid(), qPrintable(testo));
    QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, r.center());
}

// The box of the line in row `riga` (for lines whose texts repeat).
inline void ClicCasella(QListWidget* elenco, int riga)
{
    QListWidgetItem* voce = elenco->item(riga);
    elenco->scrollToItem(voce);
    const QRect r = ParteVoce(elenco, voce, QStyle::SE_ItemViewItemCheckIndicator);
    QVERIFY2(r.isValid(), qPrintable(QString::number(riga)));
    QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, r.center());
}
