/*
 * Works out a whole calibration run in advance, as frames with their send times and the EEPROM
 * bytes to store; sending and storing are left to the caller. CreoSequenza chooses the steps,
 * which all write through one Costruttore, so its clock runs on from step to step and the frames
 * stay in time order. The sensor readings are scripted; only the manual run takes values from the
 * image.
 */
#include "Tarature.h"

#include "Cornici.h"

#include <algorithm>
#include <cmath>

namespace ecusim {
namespace {

constexpr qint64 Passo = 200;  // ms between progress frames

QByteArray cifre(int v, int n)
{
    // Keeps the last n digits: 38 in three is "038", but 1234 in three would be "234", so callers
    // choose a width that fits.
    return QByteArray::number(qBound(0, v, 9999)).rightJustified(n, '0').right(n);
}

int byte(const QByteArray& ee, int a)
{
    return a < ee.size() ? static_cast<unsigned char>(ee[a]) : 0;
}

int parola(const QByteArray& ee, int a)
{
    return byte(ee, a) * 256 + byte(ee, a + 1);
}

// High byte first, the reverse of parola: 850 becomes 03 52 in hexadecimal.
QByteArray parolaByte(int v)
{
    QByteArray b(2, 0);
    b[0] = char((v >> 8) & 0xFF);
    b[1] = char(v & 0xFF);
    return b;
}

// Holds only a reference to the sequence, which must outlive it.
class Costruttore {
public:
    explicit Costruttore(SequenzaTaratura& s) : s_(s) {}
    void trama(const QByteArray& corpo)
    {
        s_.trame.append({t_, Incornicio(corpo)});
        // The clock moves after the frame is stamped, so the first frame is due at 0 and a later
        // pausa(400) makes a gap of 600 ms in all.
        t_ += Passo;
    }
    void pausa(qint64 ms) { t_ += ms; }
    void risultato(int indirizzo, const QByteArray& byte) { s_.risultati.append({indirizzo, byte}); }

private:
    SequenzaTaratura& s_;
    qint64 t_ = 0;
};

// TPS: at rest, then three full accelerations; the ECU finds the sensor's ends.
void tps(Costruttore& c)
{
    const int riposo = 21, pieno = 232;
    for (int i = 0; i < 10; ++i)
        c.trama("T1" + cifre(riposo, 3) + cifre(riposo, 3) + cifre(riposo, 3) + "0" + "0");
    int minimo = riposo, massimo = riposo;
    for (int i = 0; i < 30; ++i) {
        // One acceleration reads 91, 161, 232, 232, 232, 162, 92, 21, 21, 21. Multiplying before
        // dividing by 3 makes both ends come out exactly, so the V1 frame reports 021 and 232.
        const int fase = i % 10;  // up, held, down, at rest
        int lettura = riposo;
        if (fase < 3)
            lettura = riposo + (pieno - riposo) * (fase + 1) / 3;
        else if (fase < 5)
            lettura = pieno;
        else if (fase < 8)
            lettura = pieno - (pieno - riposo) * (fase - 4) / 3;
        minimo = std::min(minimo, lettura);
        massimo = std::max(massimo, lettura);
        c.trama("T1" + cifre(lettura, 3) + cifre(minimo, 3) + cifre(massimo, 3) + "0" + "1");
    }
    c.trama("V1" + cifre(minimo, 3) + cifre(massimo, 3) + "0");
    c.risultato(17, QByteArray(1, 0));
    c.risultato(18, QByteArray(1, char(minimo)));
    // 232 may turn negative as a char; byte() casts it back to unsigned when reading.
    c.risultato(19, QByteArray(1, char(massimo)));
}

// Idle rpm with the pedal released.
void giri(Costruttore& c)
{
    for (int i = 0; i < 15; ++i)
        c.trama("T2" + cifre(850 + int(std::lround(10 * std::sin(i))), 4) + "00");
    c.trama("V2" + cifre(850, 4) + "00");
    c.risultato(50, parolaByte(850));
}

// Lambda sensor at about 3000 rpm: its swing and kind.
void lambda(Costruttore& c)
{
    const int basso = 12, alto = 198;
    // Starting from the opposite ends lets the first reading replace both. The readings run 12,
    // 74, 136, 198, 136, 74 and repeat, so the result is 12 and 198.
    int minimo = 255, massimo = 0;
    for (int i = 0; i < 20; ++i) {
        const double p = (i % 6) / 6.0;
        const int lettura = int(std::lround(basso + (alto - basso) * (p < 0.5 ? p * 2 : 2 - p * 2)));
        minimo = std::min(minimo, lettura);
        massimo = std::max(massimo, lettura);
        c.trama("T3" + cifre(3000 + 20 * (i % 3), 4) + cifre(lettura, 3) + cifre(minimo, 3) + cifre(massimo, 3)
                + "1" + "0");
    }
    c.trama("V3" + cifre(minimo, 3) + cifre(massimo, 3) + "1" + "0");
    c.risultato(32, QByteArray(1, 1));
    c.risultato(33, QByteArray(1, 0));
    c.risultato(34, QByteArray(1, char(minimo)));
    c.risultato(35, QByteArray(1, char(massimo)));
}

// Stepper: driven to its stop, then to the reset position.
void motorino(Costruttore& c)
{
    const int reset = 38;
    for (int i = 0; i < 15; ++i) {
        // Ten frames go from 200 down to 20, then five stay at 38, the value that is reported and
        // stored.
        const int posizione = i < 10 ? 200 - 20 * i : reset;
        c.trama("T4" + cifre(3000, 4) + cifre(90, 3) + cifre(posizione, 3) + cifre(reset, 3));
    }
    c.trama("V4" + cifre(reset, 3));
    c.risultato(4, QByteArray(1, char(reset)));
}

// Manual calibration: the installer walks steps 0 to 6; the ECU reports its
// settings at each and confirms them at the end (nothing new is stored).
void manuale(Costruttore& c, const QByteArray& ee)
{
    const QByteArray rele = cifre(byte(ee, 2), 1);
    const QByteArray sovrapposizione = cifre(parola(ee, 6), 4);
    const QByteArray tipoTps = cifre(byte(ee, 16), 1);
    const QByteArray direzione = cifre(byte(ee, 17), 1);
    // Seven frames for each of the seven steps: 49 frames, or 9.8 s, before the V5 frame.
    for (int passo = 0; passo <= 6; ++passo)
        for (int i = 0; i < 7; ++i)
            c.trama("T5" + cifre(passo, 1) + cifre(850 + 5 * (i % 3), 4) + cifre(120, 3) + rele + sovrapposizione
                    + tipoTps + direzione);
    c.trama("V5" + cifre(byte(ee, 113), 3) + cifre(byte(ee, 118), 3) + cifre(parola(ee, 58), 4) + rele
            + sovrapposizione + tipoTps + "00" + direzione);
}

}  // namespace

std::optional<Taratura> TaraturaDaNome(const QString& nome)
{
    const QString n = nome.trimmed().toLower();
    if (n == u"first")
        return Taratura::PrimaAcquisizione;
    if (n == u"tps")
        return Taratura::Tps;
    if (n == u"rpm")
        return Taratura::Giri;
    if (n == u"lambda")
        return Taratura::Lambda;
    if (n == u"stepper")
        return Taratura::Motorino;
    if (n == u"manual")
        return Taratura::Manuale;
    return std::nullopt;
}

SequenzaTaratura CreoSequenza(Taratura taratura, const QByteArray& ee)
{
    // Must be declared before the Costruttore that writes into it.
    SequenzaTaratura s;
    Costruttore c(s);
    switch (taratura) {
    case Taratura::PrimaAcquisizione:
        tps(c);
        c.pausa(400);
        giri(c);
        c.pausa(400);
        lambda(c);
        c.pausa(400);
        motorino(c);
        break;
    case Taratura::Tps: tps(c); break;
    case Taratura::Giri: giri(c); break;
    case Taratura::Lambda: lambda(c); break;
    case Taratura::Motorino: motorino(c); break;
    case Taratura::Manuale: manuale(c, ee); break;
    }
    // Closes every kind of run. In the first acquisition 94 frames and three pauses come before
    // it, so it is due at 94 * 200 + 3 * 400 = 20000 ms.
    c.trama("T0");
    return s;
}

}  // namespace ecusim
