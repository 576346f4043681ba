#include "DecodificoEEPROM.h"

#include "CodiceEE.h"
#include "MappaEE.h"

#include <Numeri.h>
#include <Profilo.h>

namespace {

// Bytes of the image that the decoding reads by number.
enum Byte : int {
    ByteValida = 0,            // bytes 0 and 1 both 00: image valid
    ByteTPSMin = 18,           // TPS minimum and maximum found by the self-configuration
    ByteTPSMax = 19,
    ByteTPSPienoCarico = 21,   // stored value of PienoCarico(2) and AsseTPS(4)
    ByteSensoreLambda = 32,    // lambda sensor of the main family: 1 = 1000 mV, 2 = 1600 mV
    ByteLambdaMin = 34,        // lambda-sensor minimum and maximum found by the self-configuration
    ByteLambdaMax = 35,
    ParolaFuoriGiri = 52,      // stored value of FuoriGiri(0) and AsseGiri(3)
    ParolaCommutazione = 58,   // switch-over rpm threshold
    ByteIdentificazione = 256, // 00 or FF: identification area erased
    ByteProdotto = 268,        // 8 characters of product code
    ByteVersione = 278,        // 2 characters of software version
    ByteFamiglia = 319,        // 11: sibling family
};

constexpr int ValoreGemella = 11;
constexpr int LunghezzaProdotto = 8;

void impostoParametro(DescrParametro& r, int grezzo, double valore)
{
    r.ValoreEE = TestoValore(valore);
    r.ValoreRAM = r.ValoreEE;
    r.GrezzoEE = grezzo;
    r.GrezzoRAM = grezzo;
}

void leggoParametro(const ImmagineEE& imm, DescrParametro& r)
{
    const int v = imm.Valore(r);
    impostoParametro(r, v, v);
}

template <std::size_t N>
void leggoParametri(const ImmagineEE& imm, std::array<DescrParametro, N>& records)
{
    for (DescrParametro& r : records)
        leggoParametro(imm, r);
}

void leggoImpostazione(const ImmagineEE& imm, DescrImpostazione& r)
{
    const int v = imm.Valore(r);
    r.ValoreIniziale = TestoValore(v);
    r.ValoreAttuale = r.ValoreIniziale;
    r.GrezzoIniziale = v;
    r.GrezzoAttuale = v;
}

template <std::size_t N>
void leggoImpostazioni(const ImmagineEE& imm, std::array<DescrImpostazione, N>& records)
{
    for (DescrImpostazione& r : records)
        leggoImpostazione(imm, r);
}

void limiti(DescrIndirizzo& r, double inf, double sup)
{
    r.LimiteInf = inf;
    r.LimiteSup = sup;
}

void defaults(std::array<DescrImpostazione, 7>& records, const char* const (&testi)[7])
{
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].ValoreDefault = TestoDefault(QString::fromLatin1(testi[i]));
}

// Lambda range of the main family, chosen by the sensor byte.
int fondoScalaPrincipale(int sensore)
{
    switch (sensore) {
    case 1:
        return 1000;
    case 2:
        return 1600;
    default:
        return 5000;
    }
}

}  // namespace

TestataEE DecodificoTestata(const ImmagineEE& imm)
{
    TestataEE t;

    const QString versione = imm.Caratteri(ByteVersione, 2);
    if (platform::IsNumeric(versione))
        t.VersioneSW = std::int16_t(platform::ArrotondoPari(platform::Val(versione)));

    t.EEPROMValida = imm.Byte(ByteValida) == 0 && imm.Byte(ByteValida + 1) == 0;
    t.CentralinaGemella = imm.Byte(ByteFamiglia) == ValoreGemella ? 1 : 0;
    t.TipoCentralina = TipoAFTM;

    const int identificazione = imm.Byte(ByteIdentificazione);
    if (identificazione != 0x00 && identificazione != 0xFF) {
        t.IdentificativoPresente = true;
        QString codice = EstraggoCodiceEE(imm);
        const std::uint8_t tipo = ClassificoCodice(codice, -1);
        t.CodiceIdentificativo = codice;
        t.CodiceNonValido = tipo == CodiceMalformato;
        t.TipoCentralina = tipo == CodiceMalformato ? std::int16_t(TipoAFTM) : std::int16_t(tipo);
    }

    t.SogliaGiriCommutazione = imm.Parola(ParolaCommutazione);
    return t;
}

std::optional<QString> ChiaveCodiciGemella(const ImmagineEE& imm)
{
    const QString chiave = imm.Caratteri(ByteProdotto, LunghezzaProdotto);
    for (QChar c : chiave) {
        if (c.unicode() < 32 || c.unicode() > 126)
            return std::nullopt;
        if (c == u'=' || c == u';' || c == u'[' || c == u']')
            return std::nullopt;
    }
    if (chiave.trimmed().isEmpty())
        return std::nullopt;
    return chiave;
}

DecodificaEE DecodificoEEPROM(const ImmagineEE& imm, TabelleParametri& t, const QString& percorsoCodici)
{
    DecodificaEE d;
    static_cast<TestataEE&>(d) = DecodificoTestata(imm);

    CostruiscoMappaEE(t, d.TipoCentralina, d.CentralinaGemella);

    if (d.CentralinaGemella == 1) {
        d.IndRAMSogliaLamInf = 381;
        d.IndRAMSogliaLamSup = 382;
        d.IndRAMCutOff = 423;
        d.IndRAMMinimoInf = 157;
        d.IndRAMMinimoSup = 158;
    } else if (d.TipoCentralina == TipoAFTM) {
        d.IndRAMSogliaLamInf = 381;
        d.IndRAMSogliaLamSup = 382;
        d.IndRAMCutOff = 424;
        d.IndRAMMinimoInf = 157;
        d.IndRAMMinimoSup = 158;
    } else {
        d.IndRAMSogliaLamInf = 371;
        d.IndRAMSogliaLamSup = 372;
        d.IndRAMCutOff = 417;
        d.IndRAMMinimoInf = 147;
        d.IndRAMMinimoSup = 148;
    }

    const int tpsMin = imm.Byte(ByteTPSMin);
    const int tpsMax = imm.Byte(ByteTPSMax);
    const int lambdaMin = imm.Byte(ByteLambdaMin);
    const int lambdaMax = imm.Byte(ByteLambdaMax);

    // Switch-over. The default TPS threshold sits 7 steps above the TPS
    // minimum, or below it, when the sensor spans more than half its range
    // upwards, or downwards.
    leggoImpostazioni(imm, t.Commutazione);
    limiti(t.Commutazione[0], tpsMin + 2, tpsMax - 10);
    limiti(t.Commutazione[1], 1500, 3000);
    limiti(t.Commutazione[2], 0, 20);
    limiti(t.Commutazione[3], 1, 240);
    limiti(t.Commutazione[4], 1, 240);
    const std::int64_t passi = platform::ArrotondoPari((tpsMax - tpsMin) / 256.0);
    t.Commutazione[0].ValoreDefault = TestoDefault(platform::FormatoZero(double(tpsMin + 7 * passi)));
    t.Commutazione[1].ValoreDefault = TestoDefault(QStringLiteral("2000"));
    t.Commutazione[2].ValoreDefault = TestoDefault(QStringLiteral("6"));
    t.Commutazione[3].ValoreDefault = TestoDefault(QStringLiteral("10"));
    t.Commutazione[4].ValoreDefault = TestoDefault(QStringLiteral("4"));

    // Lambda range: the sibling family is listed by product code in
    // CODICI.INI, the main family tells its sensor in byte 32.
    if (d.CentralinaGemella == 1) {
        QString valore = QStringLiteral("0");
        if (const auto chiave = ChiaveCodiciGemella(imm))
            valore = platform::profileString(percorsoCodici, QStringLiteral("CODICI_GEMELLA"), *chiave,
                                             QStringLiteral("0"));
        d.FondoScalaLambda = platform::Val(valore) == 1 ? 1000 : 5000;
    } else {
        d.FondoScalaLambda = fondoScalaPrincipale(imm.Byte(ByteSensoreLambda));
    }

    // Lambda page. The control type is stored inverted: 0 means type 1.
    leggoParametri(imm, t.Lambda);
    {
        DescrParametro& tipoControllo = t.Lambda[5];
        impostoParametro(tipoControllo, *tipoControllo.GrezzoEE, *tipoControllo.GrezzoEE == 0 ? 1 : 0);
    }

    // Only the other kinds have the threshold map; an AFTM image leaves its
    // texts as they were.
    if (d.TipoCentralina != TipoAFTM) {
        leggoParametri(imm, t.MappaLamInf);
        leggoParametri(imm, t.MappaLamSup);
        leggoParametri(imm, t.AsseGiri);
        leggoParametri(imm, t.AsseTPS);
    }

    t.Lambda[0].LimiteInf = lambdaMin;
    t.Lambda[1].LimiteSup = lambdaMax;
    limiti(t.Lambda[2], 3, 100);
    limiti(t.Lambda[3], 1, 100);
    limiti(t.Lambda[4], 40, 190);
    for (DescrParametro& r : t.MappaLamInf)
        limiti(r, lambdaMin, lambdaMax);
    for (DescrParametro& r : t.MappaLamSup)
        limiti(r, lambdaMin, lambdaMax);
    for (DescrParametro& r : t.AsseTPS)
        limiti(r, tpsMin, imm.Byte(ByteTPSPienoCarico));
    for (DescrParametro& r : t.AsseGiri)
        limiti(r, 0, imm.Parola(ParolaFuoriGiri));

    // Cut-off.
    leggoParametri(imm, t.CutOff);
    limiti(t.CutOff[1], 0, 200);
    t.CutOff[2].LimiteSup = 10000;
    limiti(t.CutOff[4], tpsMin + 2, tpsMax - 3);
    t.CutOff[5].LimiteSup = tpsMax - 2;

    // Idle.
    leggoParametri(imm, t.Minimo);
    t.Minimo[0].LimiteInf = 500;
    t.Minimo[1].LimiteInf = lambdaMin;
    t.Minimo[2].LimiteSup = lambdaMax;
    limiti(t.Minimo[3], 1, 10);
    limiti(t.Minimo[4], 1, 50);

    // Full load and its map.
    leggoParametri(imm, t.PienoCarico);
    limiti(t.PienoCarico[2], tpsMin + 2, tpsMax);
    t.PienoCarico[3].LimiteInf = tpsMin + 1;
    t.PienoCarico[4].LimiteInf = lambdaMin;
    t.PienoCarico[5].LimiteSup = lambdaMax;
    for (auto& punto : t.MappaPC) {
        leggoParametri(imm, punto);
        limiti(punto[0], 0, 10000);
        limiti(punto[1], 0, 255);
        limiti(punto[2], 0, 255);
    }

    // Pump and its map; the map's rpm column is stored divided by 256.
    leggoParametri(imm, t.Pompata);
    limiti(t.Pompata[0], 0, 255);
    limiti(t.Pompata[1], 0, 40);
    limiti(t.Pompata[2], 0, 543);
    limiti(t.Pompata[3], 0, 1);
    for (auto& punto : t.MappaPompata) {
        const int giri = imm.Valore(punto[0]);
        impostoParametro(punto[0], giri, giri * 256.0);
        leggoParametro(imm, punto[1]);
        limiti(punto[0], 0, 10000);
        limiti(punto[1], 0, 40);
    }

    // Tank levels.
    leggoImpostazioni(imm, t.Serbatoio);
    t.Serbatoio[0].LimiteInf = 0;
    t.Serbatoio[6].LimiteSup = 255;
    defaults(t.Serbatoio, {"50", "200", "57", "92", "127", "162", "211"});

    // Over-rev, control frequency, stoichiometry.
    leggoParametri(imm, t.FuoriGiri);
    limiti(t.FuoriGiri[0], 4500, 10000);
    t.FuoriGiri[1].LimiteInf = 1500;
    leggoParametri(imm, t.Frequenza);
    for (DescrParametro& r : t.Frequenza)
        limiti(r, 0, 65535);
    leggoParametri(imm, t.Stechiometria);
    for (DescrParametro& r : t.Stechiometria)
        limiti(r, 0, 255);

    // Self-adaptivity; its type is stored as AA (type 1) or FF (type 2).
    leggoParametri(imm, t.Autoadatt);
    {
        DescrParametro& tipo = t.Autoadatt[0];
        const int grezzo = *tipo.GrezzoEE;
        impostoParametro(tipo, grezzo, grezzo == 0xAA ? 1 : grezzo == 0xFF ? 2 : 0);
    }
    for (DescrParametro& r : t.Autoadatt)
        limiti(r, 0, r.NumByte == 2 ? 65535 : 255);

    // Lambda emulation, TPS (the self-adapting choice is the character "0"
    // or "1"), cut-off return.
    leggoImpostazioni(imm, t.EmuLambda);
    limiti(t.EmuLambda[0], 0, 1);
    limiti(t.EmuLambda[1], 0, 100);
    t.EmuLambda[0].ValoreDefault = TestoDefault(QStringLiteral("0"));
    t.EmuLambda[1].ValoreDefault = TestoDefault(QStringLiteral("46"));

    leggoImpostazioni(imm, t.ConfTPS);
    limiti(t.ConfTPS[0], 0, 1);
    limiti(t.ConfTPS[1], '0', '1');
    t.ConfTPS[0].ValoreDefault = TestoDefault(QStringLiteral("0"));
    t.ConfTPS[1].ValoreDefault = TestoDefault(QStringLiteral("49"));

    leggoImpostazioni(imm, t.RientroCO);
    limiti(t.RientroCO[0], 0, 1);
    t.RientroCO[0].ValoreDefault = TestoDefault(QStringLiteral("0"));

    // Rpm correction factor: older software of each family defaults to 2.
    leggoImpostazione(imm, t.FattoreGiri);
    limiti(t.FattoreGiri, 0, 12);
    const int sogliaVersione = d.CentralinaGemella == 1 ? 1 : 4;
    t.FattoreGiri.ValoreDefault = TestoDefault(d.VersioneSW < sogliaVersione ? QStringLiteral("2") : QStringLiteral("1"));

    // Full-load inhibition.
    leggoImpostazioni(imm, t.Inibizione);
    limiti(t.Inibizione[0], 0, 65535);
    limiti(t.Inibizione[1], 0, 65535);
    t.Inibizione[0].ValoreDefault = TestoDefault(QStringLiteral("2"));
    t.Inibizione[1].ValoreDefault = TestoDefault(QStringLiteral("3"));

    return d;
}
