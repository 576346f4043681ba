/*
 * Turns a time and an EEPROM image into one engine sample, and a sample into a live frame.
 * CampioneMotore reads the limits from the image, finds the point of the drive cycle and derives
 * the other fields from both; TramaDati then writes them at fixed widths. No state is kept between
 * calls, so a change in the EEPROM shows in the very next sample.
 */
#include "Motore.h"

#include "Cornici.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace ecusim {
namespace {

struct Limiti {
    int tpsMin, tpsMax, lambdaMin, lambdaMax, soglia;
    int serbatoio[5];  // reserve and the four levels
};

int byte(const QByteArray& ee, int a)
{
    // The cast keeps bytes above 127 positive. An address past the end reads as 0, so a short
    // image ends up with the default ranges below.
    return a < ee.size() ? static_cast<unsigned char>(ee[a]) : 0;
}

Limiti limiti(const QByteArray& ee)
{
    Limiti l{};
    l.tpsMin = byte(ee, 18);
    l.tpsMax = byte(ee, 19);
    if (l.tpsMax <= l.tpsMin + 20) {  // an image without a first acquisition
        l.tpsMin = 20;
        l.tpsMax = 230;
    }
    l.lambdaMin = byte(ee, 34);
    l.lambdaMax = byte(ee, 35);
    // Unprogrammed bytes (255 and 255) fail this test and give 10 to 200. The margin of 40 also
    // keeps the two ends of the lambda swing in order: 10 and 51 give 30 and 41.
    if (l.lambdaMax <= l.lambdaMin + 40) {
        l.lambdaMin = 10;
        l.lambdaMax = 200;
    }
    // High byte first: 8 and 152 make 8 * 256 + 152 = 2200 rpm.
    l.soglia = byte(ee, 58) * 256 + byte(ee, 59);
    for (int i = 0; i < 5; ++i)
        l.serbatoio[i] = byte(ee, 113 + i);
    return l;
}

double fra(double a, double b, double f)
{
    return a + (b - a) * f;
}

// rpm, TPS, stepper base and zone of the cycle at `t` ms into it.
struct Fase {
    double giri, tps, passi;
    char zona;
    bool regolazione;  // lambda under closed-loop control
    bool pieno;
    bool taglio;
};

Fase fase(int t, const Limiti& l)
{
    const double minimo = 850 + 15 * std::sin(t / 700.0);
    const double tpsRilascio = l.tpsMin + 2;
    // Share of the phase already past, 0 to 1: at 9000 ms between 6000 and 12000 it is 0.5, which
    // puts the rpm at 2025.
    auto f = [t](int da, int a) { return double(t - da) / (a - da); };
    if (t < 6000 || t >= 30000)
        return {minimo, tpsRilascio, 60, '4', true, false, false};
    if (t < 12000)
        return {fra(850, 3200, f(6000, 12000)), fra(tpsRilascio, 110, f(6000, 12000)),
                fra(60, 110, f(6000, 12000)), '0', true, false, false};
    if (t < 20000)
        return {3000 + 100 * std::sin(t / 1500.0), 90, 110, '0', true, false, false};
    if (t < 23000)
        return {fra(3000, 4500, f(20000, 23000)), double(l.tpsMax - 5), 200, '2', false, true, false};
    if (t < 28000)
        return {fra(4500, 1500, f(23000, 28000)), tpsRilascio, 40, '1', false, false, true};
    return {fra(1500, 900, f(28000, 30000)), tpsRilascio, 50, '5', true, false, false};
}

// Closed loop: a triangle between lean and rich, 1.2 s a swing.
double lambdaRegolata(qint64 ms, const Limiti& l)
{
    const double magro = l.lambdaMin + 20;
    const double ricco = l.lambdaMax - 10;
    // With limits 10 and 200 the swing runs from 30 to 190: 110 at 300 ms, 190 at 600 ms, then
    // back down.
    const double p = double(ms % 1200) / 1200.0;
    const double onda = p < 0.5 ? p * 2 : 2 - p * 2;
    return fra(magro, ricco, onda);
}

bool giaAGas(qint64 ms, const Limiti& l)
{
    if (ms >= DurataCiclo)
        return true;
    // Scans from the start each time, so once the threshold has been passed the answer stays true
    // even when the rpm falls again. With 2200 rpm the first hit is at 9500 ms. After a whole
    // cycle it is true whatever the threshold.
    for (int t = 0; t <= ms; t += 100)
        if (fase(t, l).giri > l.soglia)
            return true;
    return false;
}

}  // namespace

Campione CampioneMotore(qint64 ms, const QByteArray& ee)
{
    const Limiti l = limiti(ee);
    // Only the phase repeats with the cycle; lambda, level and feed go by the full time.
    const int t = int(ms % DurataCiclo);
    const Fase f = fase(t, l);
    Campione c;
    c.giri = qBound(0, int(std::lround(f.giri)), 9999);
    double lambda = lambdaRegolata(ms, l);
    if (f.pieno)
        lambda = l.lambdaMax - 5;
    else if (f.taglio)
        lambda = l.lambdaMin;
    c.lambda = qBound(0, int(std::lround(lambda)), 255);
    c.tps = qBound(0, int(std::lround(f.tps)), 255);
    const int centro = (l.lambdaMin + l.lambdaMax) / 2;
    c.riccoMagro = c.lambda > centro ? '1' : '0';
    // The stepper leans the mixture when rich and enriches it when lean.
    const int correzione = f.regolazione ? (c.lambda > centro ? -3 : 3) : 0;
    c.passi = qBound(0, int(std::lround(f.passi)) + correzione, 255);
    c.zona = f.zona;
    c.pompa = f.pieno ? '1' : '0';
    // One unit less every 2 s, from 230 down to 51, then back to 230 after 360 s.
    c.livello = 230 - int((ms / 2000) % 180);
    char led = '5';
    // Going down from the highest threshold leaves the lowest one still above the level. With 30,
    // 60, 100, 150, 200 and a level of 80 the result is '2'.
    for (int i = 4; i >= 0; --i)
        if (c.livello < l.serbatoio[i])
            led = char('0' + i);
    c.led = led;
    c.alimentazione = giaAGas(ms, l) ? '2' : '0';
    c.commutatore = '1';
    return c;
}

QByteArray TramaDati(const Campione& c)
{
    // Pads with zeros to a fixed width, so each field keeps its place: 850 in four digits is
    // "0850". The bounds set in CampioneMotore make every number fit.
    auto cifre = [](int v, int n) { return QByteArray::number(v).rightJustified(n, '0').right(n); };
    QByteArray corpo = "D";
    corpo += cifre(c.giri, 4);
    corpo += cifre(c.lambda, 3);
    corpo += "000";
    corpo += cifre(c.tps, 3);
    corpo += cifre(c.livello, 3);
    corpo += cifre(c.passi, 3);
    corpo += c.zona;
    corpo += c.pompa;
    corpo += '0';
    corpo += c.riccoMagro;
    corpo += '0';
    corpo += c.alimentazione;
    corpo += c.commutatore;
    corpo += c.led;
    return Incornicio(corpo);
}

}  // namespace ecusim
