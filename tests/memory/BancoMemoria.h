#pragma once
// A raw memory view (EEPROM or RAM) on the link's bench with a recording
// line: its value boxes, a read answered block by block, and the cell
// editor that a double-click opens.
#include "Falsi.h"

#include <ModDati.h>
#include <PaginaValori.h>
#include <StatoMemoria.h>

#include <QFile>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <memory>

inline QByteArray Trama(const QByteArray& corpo)
{
    return '\x02' + corpo + '\x03';
}

inline void Scrivo(const QString& p, const QByteArray& dati)
{
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(dati);
}

template <class Vista>
struct BancoMemoria {
    Banco b;
    StatoMemoria stato;
    std::unique_ptr<Vista> v;

    // The view, shown, on the bench as the caller has set it up.
    void CreoVista()
    {
        v = std::make_unique<Vista>(b.app, *b.c, stato, true, nullptr);
        v->show();
    }

    QLineEdit* Casella(int cella) const
    {
        return v->Pagine[cella / CellePagina]->Casella(cella % CellePagina);
    }

    // Starts the view's read and answers each request with `risposta` (the
    // request as argument) while the link stays in `statoLettura`; an
    // empty answer leaves the request unanswered.
    void LeggoConRisposte(int statoLettura, const std::function<QByteArray(const QByteArray&)>& risposta)
    {
        v->VoceLettura->trigger();
        for (int i = 0; i < 40 && b.c->StatoComandi == statoLettura; ++i) {
            const QByteArray r = risposta(b.linea.scritte.last());
            if (r.isEmpty())
                break;
            b.Ricevo(r);
        }
    }

    // Double-clicks the cell's box; `azione` acts on the editor while it is
    // shown. True when the editor opened.
    bool Modifico(int cella, std::function<void(ModDati*)> azione)
    {
        bool aperto = false;
        v->PrimaDelloEditor = [&](QDialog* d) {
            aperto = true;
            QTimer::singleShot(0, d, [d, azione] {
                auto* m = static_cast<ModDati*>(d);
                azione(m);
                if (m->isVisible() && m->Esci->isEnabled())
                    m->Esci->click();
            });
        };
        v->CartellaEE->setCurrentIndex(cella / CellePagina);
        v->NomeVar_DblClick(cella / CellePagina, cella % CellePagina);
        v->PrimaDelloEditor = {};
        return aperto;
    }
};
