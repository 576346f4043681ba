/*
 * Puts a proxy between a file dialog and its file system model that rewrites the texts shown for a
 * file's size, a folder's kind and a date. The proxy finds the source cell behind the one asked
 * for, reads the raw size or date there and formats it in the default locale. Everything else
 * passes through as the model gives it.
 */
#include "DialogoFile.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>

namespace platform {
namespace {

// The detail columns of the dialog's model: name, size, kind, date.
constexpr int ColonnaDimensione = 1;
constexpr int ColonnaTipo = 2;
constexpr int ColonnaData = 3;

class VociInLingua : public QIdentityProxyModel {
public:
    explicit VociInLingua(QObject* genitore)
        : QIdentityProxyModel(genitore),
          // The system's name of a folder, in the default locale's language.
          cartella_(QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment())
    {
        if (!cartella_.isEmpty())
            cartella_[0] = cartella_[0].toUpper();
    }

    QVariant data(const QModelIndex& indice, int ruolo) const override
    {
        // Null when the source is no file system model, whose cells then keep their own texts.
        const auto* file = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (ruolo != Qt::DisplayRole || !file)
            return QIdentityProxyModel::data(indice, ruolo);
        const QModelIndex origine = mapToSource(indice);
        if (indice.column() == ColonnaDimensione && !file->isDir(origine))
            return QLocale().formattedDataSize(file->size(origine));
        if (indice.column() == ColonnaTipo && file->isDir(origine) && !cartella_.isEmpty())
            return cartella_;
        if (indice.column() == ColonnaData)
            return QLocale().toString(file->lastModified(origine), QLocale::ShortFormat);
        return QIdentityProxyModel::data(indice, ruolo);
    }

private:
    QString cartella_;
};

}  // namespace

void DialogoFileInLingua(QFileDialog& dialogo)
{
    // The dialog, as parent, deletes the proxy.
    dialogo.setProxyModel(new VociInLingua(&dialogo));
}

}  // namespace platform
