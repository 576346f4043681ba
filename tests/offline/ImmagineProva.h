#pragma once
// A 512-byte image whose every page passes its check: values inside their
// bounds and in order, with a few that do not survive their display (the
// overlap time, the idle frequency, odd codes) so that a save that redraws
// them from the page shows. Tests patch it byte by byte.
#include <ImmagineEE.h>

#include <QByteArray>

struct ImmagineProva {
    QByteArray d = QByteArray(DimensioneEEPROM, char(0));

    void b(int a, int v) { d[a] = char(v); }
    void w(int a, int v)
    {
        d[a] = char(v >> 8);
        d[a + 1] = char(v & 0xFF);
    }
    void testo(int a, const char* s)
    {
        for (int k = 0; s[k]; ++k)
            d[a + k] = s[k];
    }
    ImmagineEE Immagine() const { return *ImmagineEE::DaByte(d); }

    // Identification area with a D_OEM code (all "S") or an OEM code.
    void DOEM()
    {
        b(256, 'A');
        for (int a : {46, 47, 182, 183, 184, 250, 251, 368})
            b(a, 'S');
    }
    void OEM()
    {
        b(256, 'A');
        const char codice[] = "ABCDE12R";
        const int posti[] = {46, 47, 182, 183, 184, 250, 251, 368};
        for (int k = 0; k < 8; ++k)
            b(posti[k], codice[k]);
    }
    void Gemella() { b(319, 11); }

    ImmagineProva()
    {
        testo(278, "04");  // software version 4: the long rpm-factor list
        b(18, 20);         // TPS minimum and maximum
        b(19, 200);
        b(34, 10);         // lambda minimum and maximum
        b(35, 200);
        // Lambda: AFTM thresholds, steps, reset at the address byte 64 holds.
        b(80, 50);
        b(81, 100);
        b(224, 10);
        b(232, 5);
        b(64, 100);
        b(100, 90);
        b(97, 77);
        // Map flag standard; the threshold map and its axes.
        b(255, 1);
        for (int k = 0; k < 16; ++k) {
            b(329 + 2 * k, 100);
            b(330 + 2 * k, 50);
        }
        b(320, 60);
        b(321, 100);
        b(322, 140);
        w(323, 1000);
        w(325, 2000);
        w(327, 3000);
        // Cut-off.
        b(227, 1);
        b(226, 100);
        w(56, 2500);
        w(62, 1500);
        b(20, 30);
        b(22, 40);
        // Idle: a frequency of 650 shows level 5 (4.5).
        w(60, 1000);
        b(82, 50);
        b(83, 100);
        w(40, 650);
        b(233, 10);
        // Full load and its map; the last row is not in use.
        b(228, 0);
        b(229, 0);
        b(21, 180);
        b(23, 150);
        b(84, 50);
        b(85, 100);
        for (int r = 0; r < 8; ++r) {
            w(128 + 4 * r, r == 7 ? 65535 : 1000 * (r + 1));
            b(130 + 4 * r, 100);
            b(131 + 4 * r, 50);
        }
        // Pump: a pump type out of its list.
        b(221, 10);
        b(220, 31);
        w(222, 1205);
        b(10, 2);
        for (int r = 0; r < 5; ++r) {
            b(208 + 2 * r, 10 + 5 * r);
            b(209 + 2 * r, 5 + r);
        }
        // Over-rev, control frequency, stoichiometry.
        w(52, 6000);
        w(54, 4000);
        w(36, 500);
        w(38, 600);
        b(87, 10);
        b(88, 11);
        b(89, 12);
        // Self-adaptivity: a type code out of its list.
        b(192, 0x55);
        b(193, 1);
        w(202, 300);
        b(194, 2);
        w(204, 400);
        b(195, 3);
        w(206, 500);
        b(239, 4);
        b(196, 5);
        b(200, 6);
        b(201, 7);
        // Switch-over: an overlap of 330 shows 3 (2.75).
        b(24, 40);
        w(58, 2000);
        w(6, 330);
        b(238, 10);
        w(122, 5);
        // Tank levels in order.
        b(112, 20);
        b(113, 40);
        b(114, 60);
        b(115, 90);
        b(116, 120);
        b(118, 150);
        b(117, 200);
        // Odd relay and TPS kind codes; TPS thresholds typed by hand ("0").
        b(2, 7);
        b(191, 46);
        b(16, 2);
        b(25, '0');
        b(49, 14);
        // Cut-off return, full-load inhibition.
        b(237, 0);
        w(124, 2);
        w(126, 3);
    }
};
