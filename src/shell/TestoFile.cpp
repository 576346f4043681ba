/*
 * Joins message, file and reason into one text, leaving out separators beside empty parts.
 */
#include "TestoFile.h"

QString TestoFile::Riga() const
{
    if (File.isEmpty() || Motivo.isEmpty())
        return File + Motivo;
    return File + QStringLiteral(": ") + Motivo;
}

QString TestoFile::Intero() const
{
    const QString riga = Riga();
    return riga.isEmpty() ? Messaggio : Messaggio + u'\n' + riga;
}
