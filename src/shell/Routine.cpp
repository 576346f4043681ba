#include "Routine.h"

#include <QDir>
#include <QFileInfo>

bool EsisteFile(const QString& percorso, int attributo)
{
    if (percorso.trimmed().isEmpty())
        return false;
    const QFileInfo info(percorso);
    QDir cartella = info.dir();
    const QString nome = info.fileName();
    if (nome.isEmpty() || !cartella.exists())
        return false;
    QDir::Filters filtri = QDir::Files | QDir::Hidden | QDir::System;
    if (attributo & AttributoCartella)
        filtri |= QDir::Dirs | QDir::NoDotAndDotDot;
    cartella.setFilter(filtri);
    // "[" would open a set of characters in the filter; as a file name it
    // stands for itself ("[[]" is the set holding only "[").
    QString filtro = nome;
    filtro.replace(u'[', QStringLiteral("[[]"));
    cartella.setNameFilters({filtro});
    cartella.setSorting(QDir::NoSort);
    // Without QDir::CaseSensitive the name filter ignores case.
    return !cartella.entryList().isEmpty();
}

QString TolgoEcommerciale(const QString& testo)
{
    QString r = testo;
    r.remove(u'&');
    return r;
}

int CercoInLista(const QString& testo, const QStringList& voci)
{
    const QString cercato = testo.trimmed();
    for (int i = 0; i < voci.size(); ++i)
        if (voci[i].trimmed().compare(cercato, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}
