#pragma once
// The live window on a real link object: a temporary program folder with
// the first-run VORK.INI, the link reset at start, the window shown
// offscreen. Live frames go through the link's own decoding; the refresh is
// called as the main window's tick would.
#include <Grafici.h>
#include <LinkCollegamento.h>
#include <PannelloGrafico.h>
#include <SuperficieGrafico.h>

#include <Applicazione.h>
#include <Collegamento.h>
#include <Impostazioni.h>
#include <Linea.h>
#include <Trame.h>

#include <QTemporaryDir>
#include <QTimer>

#include <memory>

class LineaMuta : public Linea {
public:
    bool Scrivo(const QByteArray&) override { return true; }
    void ScartoIngresso() override {}
};

// A live frame of 30 characters from its fields.
inline QByteArray TramaViva(int giri, int lambda = 128, int tps = 40, int gas = 200, int passi = 100,
                            char zona = '0', char alim = '2', char comm = '1', char led = '5')
{
    auto campo = [](int v, int cifre) { return QByteArray::number(v).rightJustified(cifre, '0'); };
    QByteArray t = "D" + campo(giri, 4) + campo(lambda, 3) + "000" + campo(tps, 3) + campo(gas, 3) + campo(passi, 3);
    t += zona;
    t += '0';  // pump
    t += '0';
    t += '1';  // rich/lean
    t += '0';
    t += alim;
    t += comm;
    t += led;
    return trame::Incornicio(t);
}

struct BancoGrafici {
    QTemporaryDir cartella;
    Applicazione app;
    LineaMuta linea;
    std::unique_ptr<Collegamento> c;
    std::unique_ptr<LinkCollegamento> link;
    std::unique_ptr<Grafici> g;
    QTimer lampeggio, lampeggioC;
    QStringList avvisi;
    int chiudiFile = 0;

    // `cartellaData`: a program folder to reuse (a restart), else a new one.
    // `avvisiRaccolti`: the window's messages are collected in `avvisi`
    // rather than shown.
    explicit BancoGrafici(const QString& cartellaData = QString(), bool avvisiRaccolti = true)
    {
        app.DirProgramma = cartellaData.isEmpty() ? cartella.path() : cartellaData;
        app.LinguaCorrente = 1;
        CreoIniDefault(app);
        c = std::make_unique<Collegamento>(app, linea);
        link = std::make_unique<LinkCollegamento>(*c);
        g = std::make_unique<Grafici>(app, *c);
        g->ImpostoLink(link.get());
        g->ImpostoLampeggi(&lampeggio, &lampeggioC);
        if (avvisiRaccolti)
            g->Avviso = [this](const TestoFile& t) { avvisi << t.Intero(); };
        g->ChiudoFile = [this] { ++chiudiFile; };
        c->Servizio.Grafici = g.get();
        c->InizializzoDati();
        InizializzoConversioni(*c);
        c->LetturaIniziale = false;
        g->show();
    }

    // The charts restored from VORK.INI, as 20 ms after the load.
    void Ripristino() { g->Ridimensiono_Timer(); }

    // One tick with a live frame.
    void Campione(int giri, int lambda = 128, int tps = 40)
    {
        c->ElaboroDati(TramaViva(giri, lambda, tps));
        g->AggiornoGrafici();
    }

    SuperficieGrafico* Grafico(int j) const { return g->Pann_Grafico[size_t(j)]->GraficoC; }
    QString Percorso(const QString& nome) const { return app.DirProgramma + u'/' + nome; }
};
