#include "FinestreAperte.h"

void FinestreAperte::Apro(QObject* finestra)
{
    finestre_.removeIf([](const QPointer<QObject>& f) { return f.isNull(); });
    if (finestra && !Aperta(finestra))
        finestre_.append(finestra);
}

bool FinestreAperte::Aperta(const QObject* finestra) const
{
    if (!finestra)
        return false;
    for (const QPointer<QObject>& f : finestre_)
        if (f.data() == finestra)
            return true;
    return false;
}

QList<QObject*> FinestreAperte::Elenco() const
{
    QList<QObject*> r;
    for (auto it = finestre_.crbegin(); it != finestre_.crend(); ++it)
        if (!it->isNull())
            r.append(it->data());
    return r;
}
