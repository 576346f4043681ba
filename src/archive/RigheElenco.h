#pragma once
// The lines of a card list, laid out alike and each whole: every row takes
// the height of one line and the width of the widest line, so that a list
// of many thousand entries is laid out at once (the view measures one row,
// not each) and scrolls sideways to the end of every line.
#include <QStyledItemDelegate>

#include <array>

class QListView;

namespace archivio {

class RigheElenco : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Becomes the list's delegate and lays its rows out alike.
    explicit RigheElenco(QListView* elenco);

    // The lines as they now stand, all of them, or one more added.
    void Misuro(const QStringList& righe);
    void Aggiungo(const QString& riga);

    QSize sizeHint(const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const override;

private:
    qreal Larghezza(const QString& riga);
    int Arrotondo(qreal larghezza) const;

    QListView* elenco_;
    // Width of each single-byte character in the list's font, -1 until measured.
    std::array<qreal, 256> caratteri_{};
    int larghezza_ = 0;
};

}  // namespace archivio
