#pragma once
// Cards whose list lines are hard to tell apart: lines that differ only in
// letter case ("citroen"), and two cars sharing a plate whose make and
// model split differently, so that their lines read alike but for case
// ("alfa"). In the order the cards are stored.
#include <QList>
#include <QString>

struct Auto {
    QString marca, modello, targa;
};

inline QList<Auto> SchedeSimili(const QString& nome)
{
    if (nome == u"alfa")
        return {{"Alfa Romeo", "Giulia", "AR1"}, {"Alfa", "Romeo Giulia", "AR1"}};
    return {{"CITROEN", "C3", "C3Y"}, {"CITROEN", "c3", "C3Z"}, {"FIAT", "Punto", "AB1"}};
}
