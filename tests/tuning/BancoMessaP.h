#pragma once
// The tuning window on the link's bench: a link with recording fakes, its
// parameter tables built for an ECU kind, and an ECU that answers the
// frames on the line from two memories (stored and running bytes).
#include "Falsi.h"

#include <MappaEE.h>
#include <MessaP.h>
#include <Testi.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QtTest>
#include <map>

struct BancoMessaP : Banco {
    std::map<int, int> ee;   // address -> byte
    std::map<int, int> ram;
    QPointer<MessaP> finestra;
    QList<QByteArray> scritture;  // the write requests answered, without STX and ETX

    explicit BancoMessaP(int tipo = 0, bool identificativo = true)
    {
        Connessa(tipo);
        c->IdentificativoPresente = identificativo;
        CostruiscoMappaEE(c->TabelleOn, tipo, 0);
        c->TabelleOn.Minimo[3].LimiteInf = 1;
        c->TabelleOn.Minimo[3].LimiteSup = 10;
        c->TabelleOn.ConfTPS[1].ValoreAttuale = QStringLiteral("      48");
        principale.allaChiusura = [this] {
            if (finestra)
                finestra->done(QDialog::Rejected);
        };
    }
    ~BancoMessaP() { delete finestra.data(); }

    // Values of a record in both memories (big-endian for two bytes).
    void Valore(RifParametro rif, int stored, int running)
    {
        const DescrParametro& p = Parametro(c->TabelleOn, rif);
        for (int k = 0; k < p.NumByte; ++k) {
            const int spostamento = 8 * (p.NumByte - 1 - k);
            ee[p.IndirizzoEE + k] = (stored >> spostamento) & 0xFF;
            ram[p.IndirizzoRAM + k] = (running >> spostamento) & 0xFF;
        }
    }

    // Both full-load maps in use, every point at 1000 rpm, every cell within
    // limits wide enough for the tests' values.
    void MappePienoInUso()
    {
        Valore({SerieParametro::PienoCarico, 0, 0}, 1, 1);
        Valore({SerieParametro::PienoCarico, 1, 0}, 1, 1);
        for (int r = 0; r < 8; ++r) {
            c->TabelleOn.MappaPC[size_t(r)][0].LimiteSup = 9000;
            c->TabelleOn.MappaPC[size_t(r)][1].LimiteSup = 255;
            c->TabelleOn.MappaPC[size_t(r)][2].LimiteSup = 255;
            Valore({SerieParametro::MappaPC, r, 0}, 1000, 1000);
        }
    }

    MessaP* Apro(int pagina)
    {
        app.PaginaCorrente = pagina;
        finestra = new MessaP(app, *c);
        finestra->show();
        return finestra;
    }

    // The reply the ECU gives to the frame on the line; a write lands in
    // its memory and is acknowledged.
    QByteArray Risposta()
    {
        const QByteArray testa = trame::PrimaTrama(c->StringaComandi);
        const char lettera = testa.at(1);
        const int indirizzo = testa.mid(2, 3).toInt();
        const int n = testa.mid(5, 3).toInt();
        if (lettera == 'W' || lettera == 'I') {
            auto& memoria = lettera == 'I' ? ee : ram;
            for (int k = 0; k < n; ++k)
                memoria[indirizzo + k] = testa.mid(8 + 2 * k, 2).toInt(nullptr, 16);
            scritture << testa.mid(1, testa.size() - 2);
            return trame::Incornicio(QByteArray(1, char(lettera + 32)) + "ok");
        }
        const auto& memoria = lettera == 'L' ? ee : ram;
        QByteArray dati;
        for (int k = 0; k < n; ++k) {
            const auto it = memoria.find(indirizzo + k);
            dati += QByteArray::number(it == memoria.end() ? 0 : it->second, 16).rightJustified(2, '0').toUpper();
        }
        return trame::Incornicio(QByteArray(1, char(lettera + 32)) + dati);
    }

    // A value of a memory (big-endian for two bytes).
    int Memoria(bool eeprom, int indirizzo, int n = 1) const
    {
        const auto& m = eeprom ? ee : ram;
        int v = 0;
        for (int k = 0; k < n; ++k) {
            const auto it = m.find(indirizzo + k);
            v = v * 256 + (it == m.end() ? 0 : it->second);
        }
        return v;
    }

    // Answers frames until the exchange ends (at most `massimo` replies).
    int RispondoTutto(int massimo = 200)
    {
        int n = 0;
        while (c->StatoComandi != StatoLibero && n < massimo) {
            Ricevo(Risposta());
            ++n;
        }
        return n;
    }
};

// The program's own texts in a language, for what depends on their length.
inline void TestiVeri(BancoMessaP& b, int lingua)
{
    QFile tabella(QStringLiteral(":/testi/TESTI_VORK.TSV"));
    QVERIFY(tabella.open(QIODevice::ReadOnly));
    QVERIFY(CaricoTabellaTesti(tabella.readAll()));
    b.app.LinguaCorrente = lingua;
}
