/*
 * Turns fixed positions of an ECU image into the display texts of three read-only tabs.
 * DecodificoSolaLettura reads bytes, words and character runs through the constants below, then
 * passes them on as plain numbers, as codes looked up in text functions, or as cleaned characters.
 * The ECU kind, the edition and the sibling variant decide which optional parts are filled. The
 * image is only read, and each call builds a fresh result.
 */
#include "SolaLetturaOff.h"

#include "PagineOff.h"

#include <Applicazione.h>
#include <CodiceEE.h>
#include <TabelleParametri.h>
#include <TestiCodici.h>

#include <Numeri.h>

namespace {

// Image bytes the three tabs show.
enum Byte : int {
    ByteReset = 4,
    ByteTipoTPSConf = 16,
    ByteDirezioneTPS = 17,
    ByteTPSMin = 18,
    ByteTPSMax = 19,
    ByteAmplificazione = 32,
    ByteTipoSonda = 33,
    ByteLambdaMin = 34,
    ByteLambdaMax = 35,
    // Offsets named Parola are read with imm.Parola, those named Byte with imm.Byte or as
    // characters; using the wrong reader would change the value shown.
    ParolaGiriMin = 50,
    ParolaCommutazione = 58,
    ByteRele = 2,
    ParolaSovrapposizione = 6,
    ByteRiserva = 113,
    BytePieno = 118,
    // From here the identification texts lie back to back: 8 characters at 256, 4 at 264, 8 at
    // 268, 15 at 276 and 10 at 291. A length changed in the decoder would run into the next text.
    ByteMatricola = 256,
    ByteLotto = 264,
    ByteProdotto = 268,
    ByteInformazioni = 276,
    ByteTarga = 291,
    ByteCollaudo = 303,
    ByteVarianteProdotto = 304,
};

// Ticks of the overlap word per tenth of a second.
constexpr double PassiPerDecimo = 120;

QString numero(double v)
{
    return TestoValore(v);
}

QString codice(int v)
{
    return QString::number(v);
}

// Characters of the image as a label shows them: control codes as blanks.
QString caratteri(const ImmagineEE& imm, int da, int quanti)
{
    QString s = imm.Caratteri(da, quanti);
    for (QChar& c : s)
        if (c.unicode() < 32)
            c = u' ';
    return s;
}

// Code 255 counts as empty along with the blank, so a wholly erased field is treated like an
// unused one. An empty string also gives true.
bool vuotoOCancellato(const QString& s)
{
    for (QChar c : s)
        if (c != u' ' && c.unicode() != 255)
            return false;
    return true;
}

QString informazioni(const ImmagineEE& imm, const ContestoOff& c)
{
    // Fifteen characters: 2, 2 and 3 are shown for every image, while the remaining 8 form the
    // product code that is classified.
    const QString s = caratteri(imm, ByteInformazioni, 15);
    QString codiceProdotto = s.mid(7, 8).trimmed();
    const int classe = ClassificoCodice(codiceProdotto, 0);
    QString t = s.mid(0, 2) + u'.' + s.mid(2, 2) + u'.' + s.mid(4, 3);
    // Only classes 1 and 2 show the last eight characters, cut 2.3.2.1. ABCDEFGHIJKLMNO then reads
    // AB.CD.EFG.HI.JKL.MN.O, otherwise just AB.CD.EFG. The pieces come from `s`, so trimming the
    // product code does not shift them.
    if (classe == 1 || classe == 2)
        t += u'.' + s.mid(7, 2) + u'.' + s.mid(9, 3) + u'.' + s.mid(12, 2) + u'.' + s.mid(14, 1);
    // Descriptions are numbered in blocks of five per variant: kind 2 of variant 1 looks up 7.
    return t + QStringLiteral("   (") + DescrTipoEE(c.tipoCentr + 5 * c.varianteGemella) + u')';
}

}  // namespace

VistaSolaLettura DecodificoSolaLettura(const ImmagineEE& imm, const ContestoOff& c)
{
    static const Applicazione senzaLingua;
    const Applicazione& app = c.app ? *c.app : senzaLingua;
    VistaSolaLettura v;

    // First acquisition.
    v.TPSTar[0] = numero(imm.Byte(ByteTPSMin));
    v.TPSTar[1] = numero(imm.Byte(ByteTPSMax));
    v.TPSTar[2] = TestoDirezioneTPS(app, codice(imm.Byte(ByteDirezioneTPS)));
    v.GiriTar = numero(imm.Parola(ParolaGiriMin));
    v.LambdaTar[0] = numero(imm.Byte(ByteLambdaMin));
    v.LambdaTar[1] = numero(imm.Byte(ByteLambdaMax));
    // The sibling family has no amplification code.
    v.LambdaTar[2] = TestoAmplificazione(c.varianteGemella ? QStringLiteral("99") : codice(imm.Byte(ByteAmplificazione)));
    v.LambdaTar[3] = TestoTipoSonda(app, codice(imm.Byte(ByteTipoSonda)));
    v.MotorinoTar = numero(imm.Byte(ByteReset));

    // Identification.
    v.InfCentra[0] = caratteri(imm, ByteMatricola, 8);
    v.InfCentra[1] = caratteri(imm, ByteLotto, 4);
    v.InfCentra[2] = caratteri(imm, ByteProdotto, 8);
    const QString variante = caratteri(imm, ByteVarianteProdotto, 4);
    // The variant is added after a hyphen only when it holds something; otherwise the product code
    // stands alone.
    if (!vuotoOCancellato(variante))
        v.InfCentra[2] += u'-' + variante;
    v.InfCentra[3] = informazioni(imm, c);
    v.InfCentra[4] = caratteri(imm, ByteCollaudo, 1);
    v.targaVisibile = c.tipoCentr == TipoD_OEM;
    // For other kinds the plate text stays empty as well as hidden.
    if (v.targaVisibile)
        v.InfCentra[5] = caratteri(imm, ByteTarga, 10);
    v.codiceVisibile = c.rzt && c.tipoCentr != TipoAFTM;
    if (v.codiceVisibile) {
        // Control codes are blanked after the classification, so that call sees the characters as
        // extracted. The cut is 1, 1, 3, 2, 1: ABCDEFGH gives A, B, CDE, FG, H. Positions past the
        // end of a shorter code give empty parts.
        QString id = EstraggoCodiceEE(imm);
        ClassificoCodice(id, 0);
        for (QChar& ch : id)
            if (ch.unicode() < 32)
                ch = u' ';
        v.DatiCentr = {id.mid(0, 1), id.mid(1, 1), id.mid(2, 3), id.mid(5, 2), id.mid(7, 1)};
    }

    // Manual calibration.
    v.DatiTar[0] = numero(imm.Byte(ByteRiserva));
    v.DatiTar[1] = numero(imm.Byte(BytePieno));
    v.DatiTar[2] = numero(imm.Parola(ParolaCommutazione));
    v.DatiTar[3] = TestoConfRele(codice(imm.Byte(ByteRele)));
    // The word counts 120 ticks per tenth of a second: 600 shows as 5.
    v.DatiTar[4] = numero(imm.Parola(ParolaSovrapposizione) / PassiPerDecimo);
    v.DatiTar[5] = TestoTipoTPS(app, codice(imm.Byte(ByteTipoTPSConf)));
    v.DatiTar[6] = TestoDirezioneTPS(app, codice(imm.Byte(ByteDirezioneTPS)));
    return v;
}
