#pragma once
// What the key tests of the windows share: the window in front and its
// focus, keys pressed where the focus is, Tab to a control, the settings
// window's T.P.S. page, and a restore whose set holds cards the local archive
// has too. (The modal windows they answer: RispostaModale.h.)
#include "ArchivioProva.h"
#include "BancoMessaPEcusim.h"
#include "RispostaModale.h"

#include <ContestoProgramma.h>
#include <Imposta.h>
#include <Ripri.h>
#include <SceltaDestinazione.h>

#include <ecusim/Immagini.h>

#include <QApplication>
#include <QtTest>

#include <memory>

// The key of a row: Enter of the main block or of the keypad.
struct Invio {
    Qt::Key tasto;
    Qt::KeyboardModifiers modificatori;
};

// The window in front, as the installer works with it. (A window counts
// as active for Qt while a window it stands over has the focus: the wait is
// for the window itself.)
bool Attiva(QWidget* finestra)
{
    finestra->activateWindow();
    return QTest::qWaitFor([finestra] { return QApplication::activeWindow() == finestra; });
}

// The same, and the control that then has the focus.
QWidget* Fuoco(QWidget* finestra)
{
    return Attiva(finestra) ? QApplication::focusWidget() : nullptr;
}

void Premo(const Invio& invio)
{
    QTest::keyClick(QApplication::focusWidget(), invio.tasto, invio.modificatori);
}

void Premo(int tasto)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tasto));
}

// Tab until `meta` has the focus; false when the chain never reaches it.
bool TabFino(QWidget* meta)
{
    for (int n = 0; n < 60 && QApplication::focusWidget() != meta; ++n)
        Premo(Qt::Key_Tab);
    return QApplication::focusWidget() == meta;
}

// The total restore window on a set whose cards Fiat Punto AB12 (AB13, ...
// when there are `schede`) the local archive has too.
struct RipristinoInConflitto {
    ArchivioProva a;
    QWidget principale;
    std::unique_ptr<Ripri> f;

    explicit RipristinoInConflitto(int schede = 1)
    {
        archivio::CreoArchivioEEPROM(a.D, "DBEEPROM.MDB");
        for (int i = 0; i < schede; ++i) {
            const QString targa = QStringLiteral("AB%1").arg(12 + i);
            a.Locale(archivio::Genere::Immagine, {"Fiat", "Punto", targa, "0", "vecchia"}, "vecchio");
            ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", archivio::Genere::Immagine,
                                  {"Fiat", "Punto", targa, "0", "nuova"}, "nuovo");
        }
        f = std::make_unique<Ripri>(a.app, [] { return 1; }, nullptr, &principale);
        f->show();
        f->Sorgente->ImpostoCartella(a.D);
    }
};


// OEM edition, D_OEM ECU held at idle: the settings window on its T.P.S.
// page, in front with the focus on its first control and a T.P.S. reading
// shown; null when any of it fails.
inline std::unique_ptr<Imposta> PaginaTPS(BancoEcusim& b)
{
    ImpostoEdizione(b.app, QStringLiteral("OEM"));
    if (!b.Pronto(*ecusim::GenereDaNome("D_OEM")))
        return nullptr;
    b.ecu.ImpostoZona('4');
    for (int t = 0; t < 2000 && b.c->ZonaLavoro() != '4'; t += 100)
        b.Passo(100);
    if (b.c->ZonaLavoro() != '4')
        return nullptr;
    b.app.PaginaCorrente = 1;
    auto w = std::make_unique<Imposta>(b.app, *b.c, nullptr);
    w->show();
    if (!Attiva(w.get()) || !b.FinoALibero(30000) || QApplication::focusWidget() != w->Controllo(0))
        return nullptr;
    w->TimerTPS_Timer();
    return w;
}
