#include "Aspetto.h"

#include <QWidget>

void ColoroControllo(QWidget* controllo, Aspetto aspetto, const char* coloreTesto)
{
    // A style sheet scoped to the control's own class and name, so that a
    // combo's drop-down list and a grid's header keep their own look.
    const char* sfondo = "white";
    const char* testo = coloreTesto;
    switch (aspetto) {
    case Aspetto::Bianco:
        break;
    case Aspetto::Rosso:
        sfondo = "#FF0000";
        break;
    case Aspetto::Bloccato:
        sfondo = "black";
        testo = "#00FF00";
        break;
    }
    controllo->setStyleSheet(QStringLiteral("%1 { background-color: %2; color: %3; }")
                                 .arg(QString::fromLatin1(controllo->metaObject()->className()),
                                      QString::fromLatin1(sfondo), QString::fromLatin1(testo)));
}

void ColoroIniziale(QWidget* etichetta)
{
    etichetta->setStyleSheet(QStringLiteral("background-color: black; color: #00FF00;"));
    etichetta->setAutoFillBackground(true);
}
