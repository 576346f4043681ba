#pragma once
// A recording started as the installer starts it: the toolbar's "open file"
// button, a vehicle card filled in, its main button.
#include "BancoComposto.h"

#include <Comandi.h>
#include <Memorf.h>
#include <RiquadroScheda.h>

#include <RispostaModale.h>

#include <QLineEdit>
#include <QPushButton>

// The recording's file under make "Fiat", model "Punto" and the plate
// `targa`; empty when the card window did not open once.
inline QString AvvioRegistrazione(BancoComposto& b, const QString& targa)
{
    int schede = 0;
    {
        RispostaModale risposta([&](QWidget* w) {
            auto* m = qobject_cast<archivio::Memorf*>(w);
            if (!m)
                return;
            ++schede;
            m->Scheda->Inf_Scheda[0]->setText(QStringLiteral("Fiat"));
            m->Scheda->Inf_Scheda[1]->setText(QStringLiteral("Punto"));
            m->Scheda->Inf_Scheda[8]->setText(targa);
            m->TastoPrincipale->click();
        });
        b.vork->Comando().Premo(QStringLiteral("Apri_File"));
    }
    return schede == 1 ? b.link->NomeFileDati : QString();
}
