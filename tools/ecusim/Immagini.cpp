#include "Immagini.h"

#include <QFile>
#include <QSaveFile>

#include <cctype>

namespace ecusim {
namespace {

struct Scrittore {
    QByteArray& ee;
    void byte(int a, int v) { ee[a] = char(v); }
    void parola(int a, int v)
    {
        ee[a] = char((v >> 8) & 0xFF);
        ee[a + 1] = char(v & 0xFF);
    }
    void testo(int a, const char* t)
    {
        for (int i = 0; t[i]; ++i)
            ee[a + i] = t[i];
    }
};

// The eight bytes that hold the identifier code, in the code's order.
constexpr int PosizioniCodice[8] = {46, 47, 182, 183, 184, 250, 251, 368};

const char* codice(int tipo)
{
    switch (tipo) {
    case 1: return "SSSSSSSS";
    case 2: return "VKSIM01R";
    default: return "VKSIM01A";
    }
}

}  // namespace

std::optional<Genere> GenereDaNome(const QString& nome)
{
    QString n = nome.trimmed().toUpper();
    Genere g;
    if (n.startsWith(u"Q_")) {
        g.gemella = true;
        n = n.mid(2);
    }
    if (n == u"AFTM")
        g.tipo = 0;
    else if (n == u"D_OEM")
        g.tipo = 1;
    else if (n == u"OEM")
        g.tipo = 2;
    else
        return std::nullopt;
    return g;
}

QString NomeGenere(Genere genere)
{
    static const char* const nomi[] = {"AFTM", "D_OEM", "OEM"};
    const QString base = QString::fromLatin1(nomi[qBound(0, genere.tipo, 2)]);
    return genere.gemella ? QStringLiteral("Q_") + base : base;
}

QByteArray ImmagineCampione(Genere genere)
{
    QByteArray ee(DimensioneEE, char(0xFF));
    Scrittore s{ee};

    s.byte(0, 0x00);  // a valid image
    s.byte(1, 0x00);
    s.byte(2, 0);     // relay configuration NP
    s.byte(4, 40);    // stepper reset position
    s.parola(6, 720); // fuel overlap, 120 per tenth of a second: 0.6 s
    s.byte(10, 0);    // pump type
    s.byte(16, 0);    // TPS kind analogue
    s.byte(17, 0);    // TPS direction normal
    s.byte(18, 20);   // TPS minimum and maximum found by the first acquisition
    s.byte(19, 230);
    s.byte(20, 30);   // cut-off TPS threshold
    s.byte(21, 200);  // full-load TPS threshold
    s.byte(22, 40);
    s.byte(23, 180);
    s.byte(24, 27);   // switch-over TPS
    s.byte(25, '1');  // self-adapting TPS on
    s.byte(32, 1);    // lambda amplification 0-1 V
    s.byte(33, 0);    // lambda sensor kind normal
    s.byte(34, 10);   // lambda minimum and maximum
    s.byte(35, 200);
    s.parola(36, 500);
    s.parola(38, 250);
    s.parola(40, 600);    // idle control frequency: level 5
    s.byte(49, 1);        // rpm correction factor
    s.parola(50, 850);    // idle rpm
    s.parola(52, 6000);   // over-rev
    s.parola(54, 5500);
    s.parola(56, 1800);   // cut-off rpm
    s.parola(58, 2000);   // switch-over rpm
    s.parola(60, 900);    // idle regulation rpm
    s.parola(62, 1200);   // cut-off return rpm
    s.byte(64, 100);  // address of the stepper reset value
    s.byte(97, 100);  // stepper reset, kept here and at the address byte 64 holds
    s.byte(100, 100);
    s.byte(80, 60);  // lambda thresholds
    s.byte(81, 150);
    s.byte(82, 60);
    s.byte(83, 150);
    s.byte(84, 60);
    s.byte(85, 160);
    s.byte(87, 100);
    s.byte(88, 50);
    s.byte(89, 50);
    // Tank gauge: reserve, the four levels, full.
    s.byte(112, 50);
    s.byte(113, 57);
    s.byte(114, 92);
    s.byte(115, 127);
    s.byte(116, 162);
    s.byte(117, 211);
    s.byte(118, 200);
    s.parola(122, 4);
    s.parola(124, 2);
    s.parola(126, 3);
    for (int i = 0; i < 8; ++i) {  // full-load map: rpm, TPS, stepper
        s.parola(128 + 4 * i, 1000 + 500 * i);
        s.byte(130 + 4 * i, 120 + 10 * i);
        s.byte(131 + 4 * i, 120 + 10 * i);
    }
    s.byte(191, 46);
    s.byte(192, 170);  // auto-adaptivity type 1
    for (int a : {193, 194, 195, 196})
        s.byte(a, 10);
    s.byte(200, 5);
    s.byte(201, 5);
    for (int a : {202, 204, 206})
        s.parola(a, 100);
    for (int i = 0; i < 5; ++i) {  // pump map: rpm / 256, steps
        s.byte(208 + 2 * i, 8 + 4 * i);
        s.byte(209 + 2 * i, 10 + 5 * i);
    }
    s.byte(220, 10);
    s.byte(221, 100);
    s.parola(222, 200);
    s.byte(224, 20);
    s.byte(226, 50);
    s.byte(227, 0);   // stepper at its cut-off reset during cut-off
    s.byte(228, 1);
    s.byte(229, 1);
    s.byte(232, 10);
    s.byte(233, 10);
    s.byte(237, 0);
    s.byte(238, 10);
    s.byte(239, 0);
    // 240-244: no faults recorded (FF).
    s.byte(255, 0);  // lambda control type
    // Identification area.
    s.testo(256, "12345678");  // serial number
    s.testo(264, "0042");      // batch
    s.testo(268, "P1000001");  // product code
    s.testo(276, "V105A01");   // ECU information; 278-279 = software version 05
    const char* c = codice(genere.tipo);
    s.testo(283, c);           // identifier code as one block
    s.testo(291, "SIM0001   ");  // plate
    s.byte(303, '1');
    s.testo(304, "0000");
    for (int i = 0; i < 8; ++i)
        s.byte(PosizioniCodice[i], c[i]);
    s.byte(319, genere.gemella ? 11 : 0);
    // Lambda threshold map and its axes (used by the kinds other than AFTM).
    s.byte(320, 60);
    s.byte(321, 100);
    s.byte(322, 150);
    s.parola(323, 1500);
    s.parola(325, 2500);
    s.parola(327, 3500);
    for (int k = 0; k < 16; ++k) {
        s.byte(329 + 2 * k, 150);
        s.byte(330 + 2 * k, 60);
    }
    return ee;
}

Genere GenereDaImmagine(const QByteArray& ee)
{
    auto byte = [&](int a) { return a < ee.size() ? static_cast<unsigned char>(ee[a]) : 0; };
    Genere g;
    g.gemella = byte(319) == 11;
    if (byte(256) == 0 || byte(256) == 0xFF)
        return g;
    QByteArray codice;
    for (int a : PosizioniCodice)
        codice.append(char(byte(a)));
    codice = codice.trimmed();
    if (!codice.isEmpty() && codice.count('S') == codice.size()) {
        g.tipo = 1;
        return g;
    }
    if (codice.size() != 8)
        return g;
    for (int i = 0; i < 8; ++i) {
        const char ch = codice[i];
        const bool cifra = ch >= '0' && ch <= '9';
        const bool lettera = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        if ((i == 5 || i == 6) ? !cifra : !lettera)
            return g;
    }
    if (codice[7] == 'R' || codice[7] == 'H')
        g.tipo = 2;
    return g;
}

QByteArray TestoVRK(const QByteArray& ee)
{
    QByteArray t;
    for (int riga = 0; riga * 16 < ee.size(); ++riga)
        t += ee.mid(riga * 16, 16).toHex().toUpper() + "\r\n";
    return t;
}

std::optional<QByteArray> ImmagineDaTestoVRK(const QByteArray& testo, QString* errore)
{
    QList<QByteArray> righe = testo.split('\n');
    while (!righe.isEmpty() && righe.constLast().trimmed().isEmpty())
        righe.removeLast();
    if (righe.size() != DimensioneEE / 16) {
        *errore = QStringLiteral("%1 lines, not 32").arg(righe.size());
        return std::nullopt;
    }
    QByteArray ee;
    for (int i = 0; i < righe.size(); ++i) {
        QByteArray r = righe[i];
        if (r.endsWith('\r'))
            r.chop(1);
        bool buona = r.size() == 32;
        for (const char ch : r)
            buona = buona && std::isxdigit(static_cast<unsigned char>(ch));
        if (!buona) {
            *errore = QStringLiteral("line %1 is not 32 hexadecimal digits").arg(i + 1);
            return std::nullopt;
        }
        ee += QByteArray::fromHex(r);
    }
    return ee;
}

std::optional<QByteArray> LeggoVRK(const QString& percorso, QString* errore)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        *errore = f.errorString();
        return std::nullopt;
    }
    return ImmagineDaTestoVRK(f.readAll(), errore);
}

bool ScrivoVRK(const QString& percorso, const QByteArray& ee, QString* errore)
{
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || f.write(TestoVRK(ee)) < 0 || !f.commit()) {
        *errore = f.errorString();
        return false;
    }
    return true;
}

}  // namespace ecusim
