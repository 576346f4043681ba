// The live frame "D": the heartbeat of the link and the source of the live
// sample. Layout (positions from 1 at the STX): 3-6 rpm, 7-9 lambda, 13-15
// TPS, 16-18 gas level, 19-21 stepper position, 22 working zone, 23 pump,
// 25 rich/lean, 27 feed state, 28 switch position, 29 LED state, 30 ETX.
#include "Collegamento.h"

#include "NumeroVivo.h"
#include "ServiziGrafici.h"
#include "ServiziPrincipale.h"
#include "Spie.h"

#include <ContestoProgramma.h>
#include <Numeri.h>

#include <QStringBuilder>

#include <algorithm>

namespace {

constexpr int LunghezzaTrama = 30;
constexpr int LunghezzaMinima = 27;

// A field right-aligned in an ECU-unit text, read where it lies in the
// frame (30 characters long here). Most fields of a live frame are those of
// the frame before: the text is made again, in one piece, only when its
// field changed.
void CampoUC(QString& uc, const QByteArray& trama, int posizione, int lunghezza)
{
    const QByteArrayView testo = QByteArrayView(trama).sliced(posizione - 1, lunghezza);
    const auto uguale = [](char c, QChar q) { return QChar(static_cast<unsigned char>(c)) == q; };
    if (uc.size() == LargUC && std::all_of(uc.cbegin(), uc.cend() - lunghezza, [](QChar q) { return q == u' '; })
        && std::equal(testo.begin(), testo.end(), uc.cend() - lunghezza, uguale))
        return;
    QString campo(LargUC, u' ');
    std::transform(testo.begin(), testo.end(), campo.end() - lunghezza,
                   [](char c) { return QChar(static_cast<unsigned char>(c)); });
    uc = std::move(campo);
}

// The first character of an ECU-unit text, made again only when it changed.
void PrimoCarattere(QString& uc, char c)
{
    const QChar nuovo(static_cast<unsigned char>(c));
    if (uc.size() != LargUC || uc.front() != nuovo)
        uc = platform::AllineoDestra(uc, LargUC).replace(0, 1, nuovo);
}

// The texts of a value that is not a number, and of none, built once.
struct Riempiti {
    QString asterischiUC{LargUC, u'*'};
    QString asterischi{LargFisico, u'*'};
    QString trattini{LargFisico, u'-'};
    QString spazi{LargFisico, u' '};
};

const Riempiti& Riempito()
{
    static const Riempiti riempiti;
    return riempiti;
}

}  // namespace

void Collegamento::ElaboroDati(QByteArray trama)
{
    if (trama.size() < LunghezzaMinima) {
        SegnaloRicezione(SpiaCattiva);
        return;
    }
    if (trama.size() != LunghezzaTrama) {
        // Feed state 3, switch 1, LED 1 for a frame of the wrong length.
        trama = trama.leftJustified(LunghezzaTrama, '0', true);
        trama[26] = '3';
        trama[27] = '1';
        trama[28] = '1';
    }
    if (ModoDati != -1) {
        // A live frame ends a calibration mode.
        TornoPrincipale();
        if (Servizio.Principale)
            Servizio.Principale->AbilitoMenu(true, false, EEPROMValida);
        LetturaIniziale = true;
        ModoDati = -1;
        AzzeroGrafici();
    }
    TimeOutDati.stop();
    SegnaloRicezione(SpiaBuona);
    // During an exchange the watchdog stays off and nothing is decoded.
    if (StatoComandi != StatoLibero)
        return;
    FlussoDatiAttivo = true;
    ValoriUC(trama);
    AggiornoScale();
    NuoviDati = true;

    if (IndiceBufferGrafici >= DimCoda - 1) {
        if (Servizio.Grafici)
            Servizio.Grafici->ScrivoFileGrafici();
        IndiceBufferGrafici = -1;
    }
    BufferGrafici[size_t(++IndiceBufferGrafici)] = DatiAttuali[0];
    if (!NomeFileDati.isEmpty()) {
        if (IndiceBufferDati >= DimCoda - 1) {
            if (Servizio.Grafici)
                Servizio.Grafici->ScrivoFileDati();
            IndiceBufferDati = -1;
        }
        BufferFileDati[size_t(++IndiceBufferDati)] = DatiAttuali[0];
    }
    RiavvioDaRicezione();
}

void Collegamento::ValoriUC(const QByteArray& trama)
{
    using platform::AllineoDestra;
    auto& uc = DatiAttuali[0].ValoreUC;
    // The rpm field is written without its leading zeros ("0850" shows 850);
    // a field that is not a number stays as it came, so that the rule below
    // marks it rather than a stray "1E10" reading as 1000 rpm.
    const QString giri = QString::fromLatin1(QByteArrayView(trama).sliced(2, 4));
    double v = 0;
    uc[0] = AllineoDestra(NumeroVivo(giri, &v) ? QString::number(qint64(v)) : giri, LargUC);
    CampoUC(uc[1], trama, 7, 3);
    CampoUC(uc[2], trama, 13, 3);
    CampoUC(uc[3], trama, 16, 3);
    CampoUC(uc[4], trama, 19, 3);
    CampoUC(uc[5], trama, 22, 1);
    CampoUC(uc[6], trama, 23, 1);
    CampoUC(uc[7], trama, 25, 1);
    // Feed state and switch position replace only the first character.
    PrimoCarattere(uc[8], trama[26]);
    PrimoCarattere(uc[9], trama[27]);
    CampoUC(uc[10], trama, 29, 1);
}

void Collegamento::AggiornoScale()
{
    CampioneDati& c = DatiAttuali[0];
    for (int k = 0; k <= 4; ++k) {
        double uc = 0;
        if (!NumeroVivo(c.ValoreUC[k], &uc)) {
            c.ValoreUC[k] = Riempito().asterischiUC;
            c.ValoreFisico[k] = Riempito().asterischi;
            continue;
        }
        AggiornoIntervallo(k, 1, uc);
        c.ValoreFisico[k] = k == 0 ? platform::AllineoDestra(c.ValoreUC[0], LargFisico)
                                   : ConvertoValore(*this, float(uc), k);
        double fisico = 0;
        if (NumeroVivo(c.ValoreFisico[k], &fisico))
            AggiornoIntervallo(k, 0, fisico);
    }

    const QChar zona = c.ValoreUC[5].isEmpty() ? QChar() : c.ValoreUC[5].back();
    if (zona >= u'0' && zona <= u'5')
        c.ValoreFisico[5] = platform::AllineoSinistra(app_.Testo(520 + (zona.unicode() - u'0')), LargFisico);
    else
        c.ValoreFisico[5] = Riempito().trattini;

    const QChar pompa = c.ValoreUC[6].isEmpty() ? QChar() : c.ValoreUC[6].back();
    if (pompa == u'0')
        c.ValoreFisico[6] = Riempito().spazi;
    else if (pompa == u'1')
        c.ValoreFisico[6] = platform::AllineoSinistra(app_.Testo(526), LargFisico);
    else
        c.ValoreFisico[6] = Riempito().trattini;

    c.ValoreFisico[7] = c.ValoreUC[7] % QLatin1StringView("    ");

    ++c.NumCampione;
    IndiceAnello = IndiceAnello >= DimAnello - 1 ? 0 : IndiceAnello + 1;
    AnelloCampioni[size_t(IndiceAnello)] = c;
}

void Collegamento::AggiornoIntervallo(int canale, int modo, double v)
{
    DescrCanale& k = Canali[size_t(canale)];
    auto ricalcolo = [&] { CalcoloScala(k.ValoreMin[modo], k.ValoreMax[modo], k.Margine[modo], k.Divisioni[modo],
                                        k.InizioScala[modo], k.FineScala[modo]); };
    if (DatiAttuali[0].NumCampione == 0) {
        k.ValoreMin[modo] = v;
        k.ValoreMax[modo] = v;
        ricalcolo();
    } else if (v <= k.ValoreMin[modo]) {
        k.ValoreMin[modo] = v;
        if (v <= k.InizioScala[modo])
            ricalcolo();
    } else if (v >= k.ValoreMax[modo]) {
        k.ValoreMax[modo] = v;
        if (v >= k.FineScala[modo])
            ricalcolo();
    }
}
