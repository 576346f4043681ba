#include "DatiVivi.h"

#include <Numeri.h>

#include <cmath>

CampioneDati::CampioneDati()
{
    Svuoto();
}

void CampioneDati::Svuoto()
{
    // One blank text of each width, shared by every sample until written.
    static const QString biancoFisico(LargFisico, u' ');
    static const QString biancoUC(LargUC, u' ');
    // Most resets find the sample blank already: no copy then.
    for (QString& v : ValoreFisico)
        if (!v.isSharedWith(biancoFisico))
            v = biancoFisico;
    for (QString& v : ValoreUC)
        if (!v.isSharedWith(biancoUC))
            v = biancoUC;
}

void InizializzoConversioni(DatiVivi& dati)
{
    dati.Conversioni[0] = {0, 9999, 0, 9999};
    dati.Conversioni[1] = {0, 255, 0, 5000};
    dati.Conversioni[2] = {0, 255, 0, 5000};
    dati.Conversioni[3] = {0, 255, 0, 5000};
    dati.Conversioni[4] = {0, 255, 0, 255};
}

QString ConvertoValore(const DatiVivi& dati, float valore, int canale)
{
    // Built once: every live frame converts several channels.
    static const QString errore(LargFisico, u'*');
    if (canale < 0 || canale >= NumValori)
        return errore;
    const Conversione& e = dati.Conversioni[size_t(canale)];
    if (e.MaxUC == e.MinUC)
        return errore;
    const double fisico = double(e.MinFisico)
                          + (double(valore) - e.MinUC) * (double(e.MaxFisico) - e.MinFisico) / (e.MaxUC - e.MinUC);
    if (!std::isfinite(fisico) || std::fabs(fisico) >= 1e15)
        return errore;
    // Every channel's format is "#0".
    return platform::AllineoDestra(platform::FormatoZero(fisico), LargFisico);
}

void CalcoloScala(double min, double max, int margine, int divisioni, std::int32_t& inizio, std::int32_t& fine)
{
    if (divisioni <= 0)
        return;
    const double d = max - min;
    const double passo = double(platform::ArrotondoPari((2.0 * margine * d / 100.0 + d) / divisioni + 1.0));
    const double ampiezza = passo * divisioni;
    const double f = std::floor(ampiezza / 2.0 + (min + max) / 2.0 + 1.0);
    const double i = f - ampiezza;
    // A range no 32-bit axis can hold (a garbled field read as 9E+9) leaves
    // the axis as it was instead of overflowing.
    constexpr double limite = 2147483647.0;
    if (!std::isfinite(f) || !std::isfinite(i) || std::fabs(f) > limite || std::fabs(i) > limite)
        return;
    fine = std::int32_t(f);
    inizio = std::int32_t(i);
}

void AzzeroCampioni(DatiVivi& dati)
{
    dati.DatiAttuali[0].Svuoto();
    dati.DatiAttuali[1].Svuoto();
    dati.DatiAttuali[0].NumCampione = 0;
    dati.DatiAttuali[1].NumCampione = -1;
    dati.IndiceBufferGrafici = -1;
    dati.IndiceAnello = -1;
    // The ring fills from slot 0 after a reset and a sample's number is never
    // 0, so the slots written since the last reset are those before the
    // first empty one: only they need clearing (the ring is large).
    for (auto& c : dati.AnelloCampioni) {
        if (c.NumCampione == 0)
            break;
        c.NumCampione = 0;
    }
    for (auto& k : dati.Canali) {
        for (int m = 0; m < 2; ++m) {
            k.InizioScala[m] = k.Minimo[m];
            k.FineScala[m] = k.Massimo[m];
            k.ValoreMin[m] = 0;
            k.ValoreMax[m] = 0;
        }
    }
}
