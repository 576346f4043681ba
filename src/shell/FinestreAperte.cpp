/*
 * Keeps weak pointers to windows in the order they were opened, each with its use. Registration
 * appends to the list, and the public lists are read from it in one filtered walk from its newest
 * end. A destroyed window nulls its pointer, so reading skips it and the next registration drops
 * its entry.
 */
#include "FinestreAperte.h"

void FinestreAperte::Apro(QObject* finestra, Uso uso)
{
    finestre_.removeIf([](const Voce& v) { return v.finestra.isNull(); });
    // A window registered twice keeps its first use.
    if (finestra && !Aperta(finestra))
        finestre_.append({finestra, uso});
}

void FinestreAperte::AproSopra(QObject* finestra, const QObject* sopra)
{
    // The use is passed by value, so Apro may shift the entries that v points into.
    if (const Voce* v = Trovo(sopra))
        Apro(finestra, v->uso);
}

const FinestreAperte::Voce* FinestreAperte::Trovo(const QObject* finestra) const
{
    if (!finestra)
        return nullptr;
    for (const Voce& v : finestre_)
        if (v.finestra.data() == finestra)
            return &v;
    return nullptr;
}

bool FinestreAperte::Aperta(const QObject* finestra) const
{
    return Trovo(finestra) != nullptr;
}

QList<QObject*> FinestreAperte::Elenco(const Uso* solo) const
{
    QList<QObject*> r;
    for (auto it = finestre_.crbegin(); it != finestre_.crend(); ++it)
        if (!it->finestra.isNull() && (!solo || it->uso == *solo))
            r.append(it->finestra.data());
    return r;
}

QList<QObject*> FinestreAperte::Elenco() const
{
    return Elenco(nullptr);
}

QList<QObject*> FinestreAperte::DaChiudere() const
{
    const Uso uso = Uso::Centralina;
    return Elenco(&uso);
}

QList<QObject*> FinestreAperte::Restano() const
{
    const Uso uso = Uso::File;
    return Elenco(&uso);
}
