// The off-line pages over an image: what they show, what their checks
// refuse, and the bytes a save writes (and leaves alone).
#include "ImmagineProva.h"

#include <Applicazione.h>
#include <PagineOff.h>

#include <QtTest>

namespace {

using S = SerieOff;

// Builds the key that views, edits and failure lists all use for a field. j stays 0 for series
// with a single index; in the tables it is the column, so C(S::MappaPC, 2, 1) is row 2, column 1.
CampoOff C(S s, int i, int j = 0)
{
    return {s, i, j};
}

// A byte (n = 1) or word (n = 2) of the image.
struct Byte {
    int a = 0;
    int v = 0;
    // Width counts when Prova patches an image. The expected bytes of a save are compared one by
    // one and ignore it, so an expected word has to be listed there as two entries, high byte
    // first.
    int n = 1;
};
using Byti = QList<Byte>;

// A field's new text (a box or cell) or entry (a combo: picked).
struct Modifica {
    CampoOff campo;
    QString testo;
    // -2 means "this edit is text". It cannot be -1, because -1 is a real combo state, no entry
    // chosen, which some rows set on purpose to make the check refuse it.
    int indice = -2;
};
using Modifiche = QList<Modifica>;

Modifica M(CampoOff c, const QString& testo)
{
    return {c, testo, -2};
}

// Leaves the text empty, as Modifico does not read it once the index differs from -2. Pass -1 to
// clear the choice.
Modifica Scelta(CampoOff c, int indice)
{
    return {c, {}, indice};
}

// The trailing underscore of OEM_ keeps it apart from OEM in the next enum: both enums are
// unscoped and share this namespace, so their names must differ.
enum Tipo { AFTM, D_OEM, OEM_, Gemella };
// Standard has no flag of its own: Prova passes one flag each for RZT, OEM and KEPA, and Standard
// is the case where all three are false.
enum Edizione { Standard, RZT, OEM, KEPA };

}  // namespace

// Lets the type be stored in a test data column and read back with QFETCH. The macro has to stand
// at global scope, which is why the anonymous namespace is closed before it and opened again
// later.
Q_DECLARE_METATYPE(CampoOff)
Q_DECLARE_METATYPE(Byti)

namespace QTest {
// Makes a failed comparison print the field, with its series as a number, in place of a bare
// mismatch. It must be declared before the first QCOMPARE that needs it. QTest frees the returned
// text with delete[], so it has to come from qstrdup.
template <>
char* toString(const CampoOff& c)
{
    return qstrdup(QStringLiteral("(%1: %2, %3)").arg(int(c.serie)).arg(c.i).arg(c.j).toLatin1().constData());
}
}  // namespace QTest

Q_DECLARE_METATYPE(Modifiche)

namespace {

// One loaded image with everything a check or a save needs. A test builds it, may change valori
// through Modifico, then passes tabelle, valori and contesto on to the functions under test; vista
// goes on showing the state as loaded.
class Prova {
public:
    Prova(int tipo, int edizione, const Byti& byti, const Applicazione* app = nullptr)
    {
        // AFTM has no branch: it is the fixture as constructed. The family is applied before the
        // row's own bytes, so a row can override whatever the family sets.
        if (tipo == D_OEM)
            imm_.DOEM();
        else if (tipo == OEM_)
            imm_.OEM();
        else if (tipo == Gemella)
            imm_.Gemella();
        // Entries are applied in order, so a later one wins at the same address. A width of 2
        // writes a word: {40, 1000, 2} fills bytes 40 and 41.
        for (const Byte& b : byti)
            b.n == 2 ? imm_.w(b.a, b.v) : imm_.b(b.a, b.v);
        immagine = imm_.Immagine();
        // Built from the patched image, not from the bare fixture, so that a row which changes
        // bytes such as 278 and 279 is judged with them in place.
        contesto = ContestoImmagine(immagine, edizione == RZT, edizione == OEM, edizione == KEPA);
        // Has to be set before the decoding below, which receives the context; the hints that
        // quote application texts are made there.
        contesto.app = app;
        vista = DecodificoImmagineOff(immagine, contesto, tabelle);
        // Taken after decoding, so a field no row edits reaches the check and the save exactly as
        // it was shown.
        valori = vista.Valori();
    }

    void Modifico(const Modifiche& modifiche)
    {
        for (const Modifica& m : modifiche) {
            ValoreCampo& v = valori[m.campo];
            // Compared with -2 and not with "below zero", or Scelta(campo, -1) would be taken for
            // a text edit and the rows with a missing choice would test nothing.
            if (m.indice == -2) {
                v.testo = m.testo;
            } else {
                v.indice = m.indice;
                // Marks the entry as picked even when the index does not change. Code 51 at byte
                // 25 already shows entry 1, and picking entry 1 must still write 0x31, which the
                // index alone could not tell.
                v.scelto = true;
            }
        }
    }

    ImmagineProva imm_;
    // A zero-filled image of full size that gives the member a value until the constructor body
    // assigns the fixture's image.
    ImmagineEE immagine = *ImmagineEE::DaByte(QByteArray(DimensioneEEPROM, char(0)));
    ContestoOff contesto;
    // Handed to the decoding first and then to the check and the save, so it carries the loaded
    // state that edits are held against. A save returns its own tables in its result, and a second
    // save must start from those.
    TabelleParametri tabelle;
    VistaOff vista;
    ValoriOff valori;
};

// The fixture's codes outside their lists as every save writes them: the
// codes of the entries shown (relay, pump type, TPS kind, self-adaptivity
// type, rpm factor on the long list); the sibling family's relay is never
// written.
void CodiciMostrati(QByteArray& ee, int tipo)
{
    // Byte 49 gets 1 and not 0 because the long list stores the index plus one, so entry 0 is code
    // 1. A row that picks another entry, or puts the image on the short list, has to name the
    // resulting byte itself.
    for (auto [indirizzo, codice] : {std::pair{10, 0}, {192, 0}, {16, 0}, {49, 1}})
        ee[indirizzo] = char(codice);
    if (tipo != Gemella)
        ee[2] = 0;
}

// Reduces both kinds of field to one string so a single column can hold the expectation: a combo
// gives its index, with "-1" for no choice, and a box gives its text without the padding around
// it.
QString mostrato(const CampoVista& c, const CampoOff& campo)
{
    return CampoCombo(campo) ? QString::number(c.valore.indice) : c.valore.testo.trimmed();
}

}  // namespace

// QTest runs each X_data once to fill a table, then X once for each row. Every row builds its own
// Prova, so rows share no image and may run alone or in any order; app_ is the one object kept
// between tests.
class TestPagineOff : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set once, before the first test, because the texts read through Testo depend on it. The
        // hints are compared with app_.Testo itself, so the tests do not depend on the wording.
        app_.LinguaCorrente = 1;
    }

    void decodifica_data();
    void decodifica();
    void barraMin_data();
    void barraMin();
    void suggerimenti();
    void aspetto_data();
    void aspetto();
    void controllo_data();
    void controllo();
    void scrittura_data();
    void scrittura();
    void intoccato_data();
    void intoccato();
    void salvataggioRipetuto();
    void salvataggioNegato();
    void immagineCorta();

private:
    Applicazione app_;
};

// Each row patches the fixture and names one field with the text or index it must show. Expected
// numbers with no matching byte, such as 50 or 30, are the fixture's own. Hidden fields are tested
// too: hiding one does not clear its value.
void TestPagineOff::decodifica_data()
{
    // The names must match the QFETCH calls in decodifica. Streamed values must have exactly the
    // column's type, hence the int() around the enum constants in the rows.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<Byti>("byti");
    QTest::addColumn<CampoOff>("campo");
    QTest::addColumn<QString>("atteso");  // a box's number, a combo's index
    QTest::addColumn<bool>("visibile");

    QTest::newRow("AFTM lean threshold at 80") << int(AFTM) << Byti{{80, 33}} << C(S::Lambda, 0) << "33" << true;
    QTest::newRow("D_OEM lean threshold at 330") << int(D_OEM) << Byti{{330, 44}} << C(S::Lambda, 0) << "44" << true;
    // The order is reversed between families: AFTM keeps lean at 80 and rich at 81, while D_OEM
    // keeps rich at 329 and lean at 330.
    QTest::newRow("D_OEM rich threshold at 329") << int(D_OEM) << Byti{{329, 120}} << C(S::Lambda, 1) << "120" << true;
    // Byte 64 holds an address, not a value: with 150 there, the field is read from byte 150,
    // which gives 66.
    QTest::newRow("reset at the address in byte 64") << int(AFTM) << Byti{{64, 150}, {150, 66}} << C(S::Lambda, 4)
                                                     << "66" << true;
    // The same byte 255 at 00 selects the map on D_OEM; here it must be ignored, leaving index 0
    // and a hidden field.
    QTest::newRow("AFTM has no map choice") << int(AFTM) << Byti{{255, 0}} << C(S::Lambda, 5) << "0" << false;
    QTest::newRow("AFTM has no map cells") << int(AFTM) << Byti{} << C(S::MappaLamInf, 3) << "" << false;
    QTest::newRow("byte 255 00 is the map") << int(D_OEM) << Byti{{255, 0}} << C(S::Lambda, 5) << "1" << true;
    QTest::newRow("byte 255 FF is standard") << int(OEM_) << Byti{{255, 0xFF}} << C(S::Lambda, 5) << "0" << true;
    QTest::newRow("map layout hides the thresholds") << int(D_OEM) << Byti{{255, 0}} << C(S::Lambda, 0) << "50"
                                                     << false;
    // Rich cells lie two bytes apart from 329: cell 5 is 329 + 2 * 5 = 339 and cell 15 is 359. The
    // lean cells sit between them, from 330, so cell 0 shares its two bytes with the standard
    // thresholds.
    QTest::newRow("map cell 5 rich at 339") << int(D_OEM) << Byti{{339, 77}} << C(S::MappaLamSup, 5) << "77" << true;
    QTest::newRow("rpm axis word at 325") << int(D_OEM) << Byti{{325, 2222, 2}} << C(S::AsseGiri, 1) << "2222"
                                          << true;
    // Codes up to 3 are entries, as the save of entry 3 shows, so 4 is the first value outside the
    // list. It shows no choice rather than a default, which the check then refuses.
    QTest::newRow("step during cut-off 4: none") << int(AFTM) << Byti{{227, 4}} << C(S::CutOff, 0) << "-1" << true;
    QTest::newRow("step during cut-off FF: none") << int(AFTM) << Byti{{227, 255}} << C(S::CutOff, 0) << "-1" << true;
    // The byte holds the character '1', which is 49, and not the number 1. The threshold keeps its
    // 30 while hidden.
    QTest::newRow("self-adapting TPS hides cut-off TPS") << int(AFTM) << Byti{{25, '1'}} << C(S::CutOff, 4) << "30"
                                                         << false;
    // The level runs against the frequency: 11 - f / 100, held between 1 and 10. 1000 gives 11 -
    // 10 = 1; 0 would give 11 and is held at 10; 65535 falls far below 1 and is held there.
    QTest::newRow("idle frequency 1000 is level 1") << int(AFTM) << Byti{{40, 1000, 2}} << C(S::Minimo, 3) << "1"
                                                    << true;
    QTest::newRow("idle frequency 0 is level 10") << int(AFTM) << Byti{{40, 0, 2}} << C(S::Minimo, 3) << "10" << true;
    QTest::newRow("idle frequency 65535 is level 1") << int(AFTM) << Byti{{40, 65535, 2}} << C(S::Minimo, 3) << "1"
                                                     << true;
    QTest::newRow("full-load mode 2: none") << int(AFTM) << Byti{{228, 2}} << C(S::PienoCarico, 0) << "-1" << true;
    QTest::newRow("entry map hides the TPS thresholds") << int(AFTM) << Byti{{228, 1}} << C(S::PienoCarico, 2) << "180"
                                                        << false;
    QTest::newRow("entry map shows its TPS column") << int(AFTM) << Byti{{228, 1}} << C(S::MappaPC, 2, 1) << "100"
                                                    << true;
    // Each row of the map takes four bytes and starts with its rpm word, so row 2 is at 128 + 4 *
    // 2 = 136 and row 1 at 132. Either mode byte, 228 or 229, is enough to show the column.
    QTest::newRow("map rpm word at 136") << int(AFTM) << Byti{{136, 4321, 2}, {229, 1}} << C(S::MappaPC, 2, 0) << "4321"
                                         << true;
    QTest::newRow("no map mode hides the maps") << int(AFTM) << Byti{} << C(S::MappaPC, 2, 0) << "3000" << false;
    // One shown unit is 6.25 stored units: 31 / 6.25 = 4.96, shown as 5. Several bytes can share
    // one shown number, so text alone cannot restore the byte.
    QTest::newRow("pump time 31 shows 5") << int(AFTM) << Byti{{220, 31}} << C(S::Pompata, 1) << "5" << true;
    // The factor here is 120.5: 1205 / 120.5 = 10. It also explains the hint's upper bound of 543,
    // as 65535 / 120.5 is 543.8.
    QTest::newRow("pump inhibition 1205 shows 10") << int(AFTM) << Byti{{222, 1205, 2}} << C(S::Pompata, 2) << "10"
                                                   << true;
    QTest::newRow("pump type 2 shows the first") << int(AFTM) << Byti{{10, 2}} << C(S::Pompata, 3) << "0" << true;
    // The byte counts steps of 256 rpm: 39 * 256 = 9984. The next one, 40, gives 10240, which the
    // check refuses.
    QTest::newRow("pump rpm 39 shows 9984") << int(AFTM) << Byti{{208, 39}} << C(S::MappaPompata, 0, 0) << "9984"
                                            << true;
    QTest::newRow("type AA") << int(AFTM) << Byti{{192, 0xAA}} << C(S::Autoadatt, 0) << "1" << true;
    QTest::newRow("type FF") << int(AFTM) << Byti{{192, 0xFF}} << C(S::Autoadatt, 0) << "2" << true;
    // AA and FF are the two codes with entries of their own; 55 stands for a code without one,
    // which falls back to entry 0 instead of showing no choice.
    QTest::newRow("type 55 absent") << int(AFTM) << Byti{{192, 0x55}} << C(S::Autoadatt, 0) << "0" << true;
    QTest::newRow("self-adaptivity values outside RZT") << int(AFTM) << Byti{} << C(S::Autoadatt, 2) << "300" << false;
    // 120 stored units make one shown unit: 330 / 120 = 2.75 is shown as 3, though 3 would be
    // stored as 360.
    QTest::newRow("overlap 330 shows 3") << int(AFTM) << Byti{{6, 330, 2}} << C(S::Commutazione, 2) << "3" << true;
    QTest::newRow("overlap 240 shows 2") << int(AFTM) << Byti{{6, 240, 2}} << C(S::Commutazione, 2) << "2" << true;
    QTest::newRow("tank full level at 118") << int(AFTM) << Byti{{118, 155}} << C(S::Serbatoio, 1) << "155" << true;
    QTest::newRow("tank extra-full at 117") << int(AFTM) << Byti{{117, 222}} << C(S::Serbatoio, 6) << "222" << true;
    // On the long list the index is the code less one, so 13 is entry 12. Codes off either end, 14
    // and 0, fall back to entry 0.
    QTest::newRow("long list code 13 is / 5") << int(AFTM) << Byti{{49, 13}} << C(S::FattoreGiri, 0) << "12" << true;
    QTest::newRow("long list code 14 is x 1") << int(AFTM) << Byti{{49, 14}} << C(S::FattoreGiri, 0) << "0" << true;
    QTest::newRow("long list code 0 is x 1") << int(AFTM) << Byti{{49, 0}} << C(S::FattoreGiri, 0) << "0" << true;
    // The characters at 278 and 279 help choose the list. On the short list the code is the index
    // itself, and x 1 is entry 2, so an unknown code such as 5 must give 2 here and not 0.
    QTest::newRow("short list code 5 is x 1") << int(AFTM) << Byti{{278, '0'}, {279, '3'}, {49, 5}}
                                              << C(S::FattoreGiri, 0) << "2" << true;
    QTest::newRow("sibling 01 takes the long list") << int(Gemella) << Byti{{278, '0'}, {279, '1'}, {49, 13}}
                                                    << C(S::FattoreGiri, 0) << "12" << true;
    QTest::newRow("sibling 00 takes the short list") << int(Gemella) << Byti{{278, '0'}, {279, '0'}, {49, 4}}
                                                     << C(S::FattoreGiri, 0) << "4" << true;
    QTest::newRow("relay 7 shows NP") << int(AFTM) << Byti{{2, 7}} << C(S::EmuLambda, 0) << "0" << true;
    QTest::newRow("relay NC hides the duty cycle") << int(AFTM) << Byti{{2, 1}} << C(S::EmuLambda, 1) << "46" << false;
    // Byte 2 is set to NC, which would hide the duty cycle on the other families. Here the relay
    // must show no choice at all, and the next row checks that the duty cycle stays visible in
    // spite of it.
    QTest::newRow("sibling hides the relay, none chosen") << int(Gemella) << Byti{{2, 1}} << C(S::EmuLambda, 0) << "-1"
                                                         << false;
    QTest::newRow("sibling shows the duty cycle") << int(Gemella) << Byti{{2, 1}} << C(S::EmuLambda, 1) << "46"
                                                  << true;
    QTest::newRow("TPS kind 2 shows analogue") << int(AFTM) << Byti{{16, 2}} << C(S::ConfTPS, 0) << "0" << true;
    // Byte 25 has two codes apart from SI that matter, '0' for NO and '2' (50) for the minimum;
    // stray values such as 51 and a plain 0 are shown as SI.
    QTest::newRow("self-adapting 51 shows SI") << int(AFTM) << Byti{{25, 51}} << C(S::ConfTPS, 1) << "1" << true;
    QTest::newRow("self-adapting 0 shows SI") << int(AFTM) << Byti{{25, 0}} << C(S::ConfTPS, 1) << "1" << true;
    QTest::newRow("self-adapting 50 to the minimum") << int(AFTM) << Byti{{25, 50}} << C(S::ConfTPS, 1) << "2"
                                                     << true;
    // The word is decoded although the standard edition does not show it, so the field must exist
    // with its value and be hidden.
    QTest::newRow("inhibition start at 124") << int(AFTM) << Byti{{124, 300, 2}} << C(S::Inibizione, 0) << "300"
                                             << false;
}

void TestPagineOff::decodifica()
{
    QFETCH(int, tipo);
    QFETCH(Byti, byti);
    QFETCH(CampoOff, campo);
    QFETCH(QString, atteso);
    QFETCH(bool, visibile);

    Prova p(tipo, Standard, byti);
    // Checked before the lookup, so that a field absent from the view fails here and not further
    // down as a wrong text.
    QVERIFY(p.vista.campi.contains(campo));
    const CampoVista& c = p.vista.campi[campo];
    // An empty expectation means "do not compare" for a combo, which has an index to show. For a
    // box it is a real expectation: the AFTM map cells must be blank.
    if (!atteso.isEmpty() || !CampoCombo(campo))
        QCOMPARE(mostrato(c, campo), atteso);
    QCOMPARE(c.visibile, visibile);
}

// The number and the bar come from the same value but round halves differently, so both are
// stated. The two rows at a half are the ones that tell the rules apart.
void TestPagineOff::barraMin_data()
{
    QTest::addColumn<int>("frequenza");
    QTest::addColumn<QString>("livello");
    QTest::addColumn<int>("barra");

    QTest::newRow("1000") << 1000 << "1" << 1;
    QTest::newRow("100") << 100 << "10" << 10;
    QTest::newRow("550: 5.5") << 550 << "6" << 6;
    // 11 - 6.5 = 4.5: the number rounds the half up to 5, the bar rounds it to the even 4. At 550
    // the value is 5.5 and both rules give 6.
    QTest::newRow("650: 4.5") << 650 << "5" << 4;
    QTest::newRow("above 1000") << 1500 << "1" << 1;
}

void TestPagineOff::barraMin()
{
    QFETCH(int, frequenza);
    QFETCH(QString, livello);
    QFETCH(int, barra);

    Prova p(AFTM, Standard, {{40, frequenza, 2}});
    QCOMPARE(p.vista.campi[C(S::Minimo, 3)].valore.testo.trimmed(), livello);
    QCOMPARE(p.vista.barraMin, barra);
}

void TestPagineOff::suggerimenti()
{
    // Needs the application object, because some hints contain its texts. The other tests build
    // their images without one.
    Prova p(D_OEM, Standard, {}, &app_);
    const auto tip = [&](CampoOff c) { return p.vista.campi[c].suggerimento; };
    // The linked bounds after the load: exit and enable 1 apart, the exit
    // above this image's own idle entry, the idle entry below the exit.
    QCOMPARE(tip(C(S::CutOff, 2)), QStringLiteral("1501 - 10000"));
    // With the enable at 2500, the exit at 1500 and the idle entry at 1000, each bound stops one
    // short of its neighbour: 1000 + 1 and 2500 - 1 here, 1500 + 1 for the enable and 1500 - 1 for
    // the idle entry.
    QCOMPARE(tip(C(S::CutOff, 3)), QStringLiteral("1001 - 2499"));
    QCOMPARE(tip(C(S::Minimo, 0)), QStringLiteral("500 - 1499"));
    // The upper bound is the present rich threshold, and the rich one's lower bound is the present
    // lean threshold, so these hints move with the image.
    QCOMPARE(tip(C(S::Lambda, 0)), QStringLiteral("10 - 100"));
    QCOMPARE(tip(C(S::Lambda, 1)), QStringLiteral("50 - 200"));
    // The upper bound is the over-rev limit less 150: 6000 - 150 = 5850.
    QCOMPARE(tip(C(S::FuoriGiri, 1)), QStringLiteral("1500 - 5850"));
    QCOMPARE(tip(C(S::Pompata, 2)), QStringLiteral("0 - 543"));
    QCOMPARE(tip(C(S::Commutazione, 0)), QStringLiteral("22 - 190"));
    QCOMPARE(tip(C(S::MappaLamInf, 3)), app_.Testo(594) + QStringLiteral(" 10 - 200"));
    QCOMPARE(tip(C(S::MappaLamSup, 3)), app_.Testo(593) + QStringLiteral(" 10 - 200"));
    // The tank's linked bounds are given by the name of the neighbouring level, not by its number.
    QCOMPARE(tip(C(S::Serbatoio, 0)), QStringLiteral("0 - ") + app_.Testo(465));
    QCOMPARE(tip(C(S::Serbatoio, 6)), app_.Testo(466) + QStringLiteral(" - 255"));
    QCOMPARE(tip(C(S::Serbatoio, 3)), app_.Testo(462));
}

void TestPagineOff::aspetto_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("edizione");
    QTest::addColumn<bool>("modificabile");

    QTest::newRow("AFTM standard") << int(AFTM) << int(Standard) << true;
    QTest::newRow("D_OEM standard") << int(D_OEM) << int(Standard) << true;
    // The lock depends on family and edition together: OEM_ is locked in the same two editions
    // that open the sibling.
    QTest::newRow("OEM locked in RZT") << int(OEM_) << int(RZT) << false;
    QTest::newRow("OEM locked in OEM") << int(OEM_) << int(OEM) << false;
    QTest::newRow("sibling locked in standard") << int(Gemella) << int(Standard) << false;
    QTest::newRow("sibling locked in KEPA") << int(Gemella) << int(KEPA) << false;
    QTest::newRow("sibling editable in RZT") << int(Gemella) << int(RZT) << true;
    QTest::newRow("sibling editable in OEM") << int(Gemella) << int(OEM) << true;
}

void TestPagineOff::aspetto()
{
    QFETCH(int, tipo);
    QFETCH(int, edizione);
    QFETCH(bool, modificabile);

    Prova p(tipo, edizione, {});
    // The same predicate decides in intoccato whether a save may normalise any codes, so the two
    // tests have to agree on it.
    QCOMPARE(CtrlModificabile(p.contesto), modificabile);
    for (int pagina = 0; pagina < NumeroPagineModificabili; ++pagina)
        for (const CampoOff& c : CampiPagina(pagina)) {
            // The map's ends show another page's field and are never edited here.
            const bool estremo = (c.serie == S::AsseTPS && (c.i == 0 || c.i == 4))
                                 || (c.serie == S::AsseGiri && c.i == 3);
            // Visibility plays no part: a field hidden by the current layout must still carry the
            // right flag, since a choice on the page can bring it into view.
            QCOMPARE(p.vista.campi[c].modificabile, modificabile && !estremo);
        }
}

// Each row names the message of the page that fails, 0 when all pass, and the exact fields to
// mark, in order. The limits are tested from both sides where they matter, as 101 is refused
// against 100 and 100 itself passes.
void TestPagineOff::controllo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("edizione");
    QTest::addColumn<Byti>("byti");
    QTest::addColumn<Modifiche>("modifiche");
    QTest::addColumn<int>("messaggio");
    QTest::addColumn<QList<CampoOff>>("campi");

    using L = QList<CampoOff>;
    QTest::newRow("valid image") << int(D_OEM) << int(RZT) << Byti{} << Modifiche{} << 0 << L{};
    QTest::newRow("lean above rich") << int(AFTM) << int(Standard) << Byti{} << Modifiche{M(C(S::Lambda, 0), "101")}
                                     << 451 << L{C(S::Lambda, 0)};
    QTest::newRow("lean equal to rich") << int(AFTM) << int(Standard) << Byti{}
                                        << Modifiche{M(C(S::Lambda, 0), "100")} << 0 << L{};
    QTest::newRow("rich above byte 35") << int(AFTM) << int(Standard) << Byti{}
                                        << Modifiche{M(C(S::Lambda, 1), "201")} << 451 << L{C(S::Lambda, 1)};
    QTest::newRow("reset 39") << int(AFTM) << int(Standard) << Byti{} << Modifiche{M(C(S::Lambda, 4), "39")} << 451
                              << L{C(S::Lambda, 4)};
    QTest::newRow("reset 190") << int(AFTM) << int(Standard) << Byti{} << Modifiche{M(C(S::Lambda, 4), "190")} << 0
                               << L{};
    // Both cells are out of range, but the lean one alone is reported: this check stops at its
    // first fault.
    QTest::newRow("map cell 5 lean first") << int(D_OEM) << int(Standard) << Byti{{255, 0}}
                                           << Modifiche{M(C(S::MappaLamInf, 5), "5"), M(C(S::MappaLamSup, 5), "250")}
                                           << 451 << L{C(S::MappaLamInf, 5)};
    QTest::newRow("map cell lean above rich") << int(D_OEM) << int(Standard) << Byti{{255, 0}}
                                              << Modifiche{M(C(S::MappaLamInf, 7), "150")} << 451
                                              << L{C(S::MappaLamInf, 7)};
    QTest::newRow("axes checked in the standard layout")
        << int(D_OEM) << int(Standard) << Byti{} << Modifiche{M(C(S::AsseGiri, 1), "3500")} << 451
        << L{C(S::AsseGiri, 1)};
    // The entry threshold is also the first point of the TPS axis, so raising it past the second
    // point is reported on the axis and not on the edited field. The exit goes to 80 to stay above
    // the entry.
    QTest::newRow("cut-off TPS entry above the second breakpoint")
        << int(D_OEM) << int(Standard) << Byti{}
        << Modifiche{M(C(S::CutOff, 4), "70"), M(C(S::CutOff, 5), "80")} << 451 << L{C(S::AsseTPS, 1)};
    QTest::newRow("over-rev below the last rpm breakpoint")
        << int(D_OEM) << int(Standard) << Byti{} << Modifiche{M(C(S::FuoriGiri, 0), "2900")} << 451
        << L{C(S::AsseGiri, 2)};
    QTest::newRow("step during cut-off missing") << int(AFTM) << int(Standard) << Byti{{227, 4}} << Modifiche{} << 452
                                                 << L{C(S::CutOff, 0)};
    QTest::newRow("cut-off reset 201") << int(AFTM) << int(Standard) << Byti{} << Modifiche{M(C(S::CutOff, 1), "201")}
                                       << 452 << L{C(S::CutOff, 1)};
    // The order is strict: the exit is 1500, so the enable has to be at least 1501, as its hint
    // says.
    QTest::newRow("enable equal to exit") << int(AFTM) << int(Standard) << Byti{}
                                          << Modifiche{M(C(S::CutOff, 2), "1500")} << 452 << L{C(S::CutOff, 2)};
    // The cut-off exit and the idle entry are each held to the other's
    // stored value (exit 1500, entry 1000), not to the other page's edit.
    QTest::newRow("exit equal to the stored idle entry") << int(AFTM) << int(Standard) << Byti{}
                                                         << Modifiche{M(C(S::CutOff, 3), "1000")} << 452
                                                         << L{C(S::CutOff, 3)};
    QTest::newRow("idle entry equal to the stored exit") << int(AFTM) << int(Standard) << Byti{}
                                                         << Modifiche{M(C(S::Minimo, 0), "1500")} << 453
                                                         << L{C(S::Minimo, 0)};
    QTest::newRow("idle entry one below the stored exit") << int(AFTM) << int(Standard) << Byti{}
                                                          << Modifiche{M(C(S::Minimo, 0), "1499")} << 0 << L{};
    // Fields of one page are compared as edited: the enable at 1300 passes against the new exit of
    // 1200, though it would fail against the stored 1500.
    QTest::newRow("crossing edits, each within the other's stored value")
        << int(AFTM) << int(Standard) << Byti{}
        << Modifiche{M(C(S::CutOff, 3), "1200"), M(C(S::CutOff, 2), "1300"), M(C(S::Minimo, 0), "1250")} << 0
        << L{};
    QTest::newRow("cut-off TPS exit equal to entry, NO") << int(AFTM) << int(Standard) << Byti{}
                                                         << Modifiche{M(C(S::CutOff, 5), "30")} << 452
                                                         << L{C(S::CutOff, 5)};
    // The rule follows the TPS choice stored in the image, not the one now picked on the other
    // page. This row and the next swap the two to prove it from both sides.
    QTest::newRow("cut-off TPS held under the stored NO, SI shown")
        << int(AFTM) << int(Standard) << Byti{} << Modifiche{M(C(S::CutOff, 5), "30"), Scelta(C(S::ConfTPS, 1), 1)}
        << 452 << L{C(S::CutOff, 5)};
    QTest::newRow("cut-off TPS free under the stored SI, NO shown")
        << int(AFTM) << int(Standard) << Byti{{25, '1'}, {22, 30}} << Modifiche{Scelta(C(S::ConfTPS, 1), 0)} << 0
        << L{};
    QTest::newRow("up to the TPS minimum is not by hand")
        << int(AFTM) << int(Standard) << Byti{{25, '2'}, {22, 30}} << Modifiche{} << 0 << L{};
    QTest::newRow("idle level 11") << int(AFTM) << int(Standard) << Byti{} << Modifiche{M(C(S::Minimo, 3), "11")}
                                   << 453 << L{C(S::Minimo, 3)};
    QTest::newRow("idle steps 0") << int(AFTM) << int(Standard) << Byti{} << Modifiche{M(C(S::Minimo, 4), "0")} << 453
                                  << L{C(S::Minimo, 4)};
    // Code 3 has no entry at byte 229, so the field loads with no choice and fails without any
    // edit.
    QTest::newRow("full-load mode missing") << int(AFTM) << int(Standard) << Byti{{229, 3}} << Modifiche{} << 454
                                            << L{C(S::PienoCarico, 1)};
    QTest::newRow("full-load lean above rich") << int(AFTM) << int(Standard) << Byti{}
                                               << Modifiche{M(C(S::PienoCarico, 4), "101")} << 454
                                               << L{C(S::PienoCarico, 4)};
    QTest::newRow("entry map TPS 256 in row 3") << int(AFTM) << int(Standard) << Byti{{228, 1}}
                                                << Modifiche{M(C(S::MappaPC, 2, 1), "256")} << 454
                                                << L{C(S::MappaPC, 2, 1)};
    QTest::newRow("row at 65535 not checked") << int(AFTM) << int(Standard) << Byti{{228, 1}, {159, 255}}
                                              << Modifiche{M(C(S::MappaPC, 7, 1), "255")} << 0 << L{};
    // The two maps are checked independently and their faults gathered, unlike the lambda map's
    // cells, so both fields must be in the list, in this order.
    QTest::newRow("both maps bad") << int(AFTM) << int(Standard) << Byti{{228, 1}, {229, 1}}
                                   << Modifiche{M(C(S::MappaPC, 1, 1), "300"), M(C(S::MappaPC, 4, 2), "300")} << 454
                                   << L{C(S::MappaPC, 1, 1), C(S::MappaPC, 4, 2)};
    // With no map mode set these cells escape the map's own check, yet 300 does not fit a byte and
    // must still be refused.
    QTest::newRow("unchecked map cell its byte cannot hold")
        << int(AFTM) << int(Standard) << Byti{} << Modifiche{M(C(S::MappaPC, 3, 2), "300")} << 454
        << L{C(S::MappaPC, 3, 2)};
    QTest::newRow("pump rpm byte 40") << int(AFTM) << int(Standard) << Byti{{212, 40}} << Modifiche{} << 455
                                      << L{C(S::MappaPompata, 2, 0)};
    QTest::newRow("pump steps 41") << int(AFTM) << int(Standard) << Byti{} << Modifiche{M(C(S::MappaPompata, 1, 1), "41")}
                                   << 455 << L{C(S::MappaPompata, 1, 1)};
    QTest::newRow("over-rev 0 in the image") << int(AFTM) << int(Standard) << Byti{{52, 0, 2}} << Modifiche{} << 456
                                             << L{C(S::FuoriGiri, 0)};
    // Return to gas must stay 150 below the limit: 4500 - 150 = 4350, so 4351 is one too many.
    QTest::newRow("return to gas 4351 above 4500") << int(AFTM) << int(Standard) << Byti{{52, 4500, 2}}
                                                   << Modifiche{M(C(S::FuoriGiri, 1), "4351")} << 456
                                                   << L{C(S::FuoriGiri, 1)};
    // The same edit passes outside RZT in the next row: a page the edition does not save is not
    // checked.
    QTest::newRow("idle frequency 99 in RZT") << int(AFTM) << int(RZT) << Byti{}
                                              << Modifiche{M(C(S::Frequenza, 2), "99")} << 624
                                              << L{C(S::Frequenza, 2)};
    QTest::newRow("idle frequency 99 outside RZT") << int(AFTM) << int(Standard) << Byti{}
                                                   << Modifiche{M(C(S::Frequenza, 2), "99")} << 0 << L{};
    QTest::newRow("stoichiometry 256 in RZT") << int(AFTM) << int(RZT) << Byti{}
                                              << Modifiche{M(C(S::Stechiometria, 1), "256")} << 628
                                              << L{C(S::Stechiometria, 1)};
    QTest::newRow("self-adaptivity 256 in RZT") << int(AFTM) << int(RZT) << Byti{}
                                                << Modifiche{M(C(S::Autoadatt, 10), "256")} << 645
                                                << L{C(S::Autoadatt, 10)};
    QTest::newRow("self-adaptivity 256 outside RZT") << int(AFTM) << int(Standard) << Byti{}
                                                     << Modifiche{M(C(S::Autoadatt, 10), "256")} << 0 << L{};
    QTest::newRow("switch-over rpm 1499") << int(AFTM) << int(Standard) << Byti{}
                                          << Modifiche{M(C(S::Commutazione, 1), "1499")} << 515
                                          << L{C(S::Commutazione, 1)};
    QTest::newRow("TPS range narrower than 12") << int(AFTM) << int(Standard) << Byti{{18, 150}, {19, 150}, {25, '1'}}
                                                << Modifiche{} << 515 << L{C(S::Commutazione, 0)};
    QTest::newRow("TPS kind missing") << int(AFTM) << int(Standard) << Byti{}
                                      << Modifiche{Scelta(C(S::ConfTPS, 0), -1)} << 517 << L{C(S::ConfTPS, 0)};
    // NC hides this field, but hiding does not exempt it from its range.
    QTest::newRow("hidden duty cycle 150") << int(AFTM) << int(Standard) << Byti{{2, 1}}
                                           << Modifiche{M(C(S::EmuLambda, 1), "150")} << 516
                                           << L{C(S::EmuLambda, 1)};
    // The edited field is level 3, but the mark goes on the full level that it overtakes.
    QTest::newRow("level 3 above full") << int(AFTM) << int(Standard) << Byti{}
                                        << Modifiche{M(C(S::Serbatoio, 5), "160")} << 518 << L{C(S::Serbatoio, 1)};
    // Ranges come before the order of the levels: the second edit also breaks the order, and the
    // range fault alone is reported.
    QTest::newRow("extra-full 256 before the order") << int(AFTM) << int(Standard) << Byti{}
                                                     << Modifiche{M(C(S::Serbatoio, 6), "256"),
                                                                  M(C(S::Serbatoio, 3), "10")}
                                                     << 518 << L{C(S::Serbatoio, 6)};
    QTest::newRow("rpm factor missing") << int(AFTM) << int(Standard) << Byti{}
                                        << Modifiche{Scelta(C(S::FattoreGiri, 0), -1)} << 519
                                        << L{C(S::FattoreGiri, 0)};
    // Both edits are wrong in this edition. The cut-off return comes first, so its message hides
    // the one for the inhibition, 652, which the next row gets by itself.
    QTest::newRow("cut-off return 2 in OEM") << int(AFTM) << int(OEM) << Byti{}
                                             << Modifiche{M(C(S::RientroCO, 0), "2"), M(C(S::Inibizione, 1), "65536")}
                                             << 647 << L{C(S::RientroCO, 0)};
    QTest::newRow("inhibition 65536 in RZT") << int(AFTM) << int(RZT) << Byti{}
                                             << Modifiche{M(C(S::Inibizione, 1), "65536")} << 652
                                             << L{C(S::Inibizione, 1)};
    QTest::newRow("cut-off return 2 in standard") << int(AFTM) << int(Standard) << Byti{}
                                                  << Modifiche{M(C(S::RientroCO, 0), "2")} << 0 << L{};
    // Self-adaptation lifts the comparison between entry and exit, not the need to fit: 300 is
    // more than a byte holds.
    QTest::newRow("self-adapting TPS entry its byte cannot hold")
        << int(AFTM) << int(Standard) << Byti{{25, '1'}} << Modifiche{M(C(S::CutOff, 4), "300")} << 452
        << L{C(S::CutOff, 4)};
    // The edits are listed tank first, so the result shows that the order of the pages decides and
    // not the order of the edits.
    QTest::newRow("first failing page wins") << int(AFTM) << int(Standard) << Byti{}
                                             << Modifiche{M(C(S::Serbatoio, 6), "256"), M(C(S::Minimo, 3), "0")}
                                             << 453 << L{C(S::Minimo, 3)};
}

void TestPagineOff::controllo()
{
    QFETCH(int, tipo);
    QFETCH(int, edizione);
    QFETCH(Byti, byti);
    QFETCH(Modifiche, modifiche);
    QFETCH(int, messaggio);
    QFETCH(QList<CampoOff>, campi);

    Prova p(tipo, edizione, byti);
    p.Modifico(modifiche);
    // Takes the edited values with the tables as loaded; the rules that look at another page's
    // stored value depend on that difference.
    const EsitoOff esito = ControlloImmagineOff(p.tabelle, p.valori, p.contesto);
    QCOMPARE(esito.messaggio, messaggio);
    QCOMPARE(esito.campi, campi);
}

// Words are expected high byte first: 9000 is 0x2328, so 52 gets 0x23 and 53 gets 0x28. An empty
// list means that the edit must leave no trace in the image.
void TestPagineOff::scrittura_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("edizione");
    QTest::addColumn<Byti>("byti");
    QTest::addColumn<Modifiche>("modifiche");
    QTest::addColumn<Byti>("attesi");  // every other byte keeps its value (the odd codes: CodiciMostrati)

    QTest::newRow("over-rev 9000") << int(AFTM) << int(Standard) << Byti{} << Modifiche{M(C(S::FuoriGiri, 0), "9000")}
                                   << Byti{{52, 0x23}, {53, 0x28}};
    QTest::newRow("idle level 1 outside RZT") << int(AFTM) << int(Standard) << Byti{}
                                              << Modifiche{M(C(S::Minimo, 3), "1")} << Byti{{40, 0x03}, {41, 0xE8}};
    QTest::newRow("idle level 10") << int(AFTM) << int(OEM) << Byti{} << Modifiche{M(C(S::Minimo, 3), "10")}
                                   << Byti{{40, 0x00}, {41, 0x64}};
    // In RZT the level and the frequency field both stand for the word at 40. Here the level alone
    // was changed, so it decides: level 1 gives (11 - 1) * 100 = 1000, or 0x03E8. The next row
    // changes the other field.
    QTest::newRow("a bar move reaches 40 in RZT") << int(AFTM) << int(RZT) << Byti{}
                                                  << Modifiche{M(C(S::Minimo, 3), "1")}
                                                  << Byti{{40, 0x03}, {41, 0xE8}};
    QTest::newRow("idle frequency field in RZT") << int(AFTM) << int(RZT) << Byti{}
                                                 << Modifiche{M(C(S::Frequenza, 2), "800")}
                                                 << Byti{{40, 0x03}, {41, 0x20}};
    QTest::newRow("pump time 5") << int(AFTM) << int(Standard) << Byti{{220, 0}} << Modifiche{M(C(S::Pompata, 1), "5")}
                                 << Byti{{220, 0x1F}};
    // 2 * 6.25 = 12.5, a half, which goes to the even 12. 5 gives 31.25 and so 31, the value that
    // the decoding test shows as 5.
    QTest::newRow("pump time 2 halves to even") << int(AFTM) << int(Standard) << Byti{}
                                                << Modifiche{M(C(S::Pompata, 1), "2")} << Byti{{220, 12}};
    QTest::newRow("pump inhibition 10") << int(AFTM) << int(Standard) << Byti{{222, 0, 2}}
                                        << Modifiche{M(C(S::Pompata, 2), "10")} << Byti{{222, 0x04}, {223, 0xB5}};
    // 3000 / 256 = 11.7, rounded to 12, or 0x0C; loaded again it shows 12 * 256 = 3072.
    QTest::newRow("pump rpm 3000") << int(AFTM) << int(Standard) << Byti{} << Modifiche{M(C(S::MappaPompata, 0, 0), "3000")}
                                   << Byti{{208, 0x0C}};
    // 3 * 120 = 360, or 0x0168.
    QTest::newRow("overlap 3") << int(AFTM) << int(Standard) << Byti{{6, 0, 2}}
                               << Modifiche{M(C(S::Commutazione, 2), "3")} << Byti{{6, 0x01}, {7, 0x68}};
    QTest::newRow("inhibition 300 in RZT") << int(AFTM) << int(RZT) << Byti{}
                                           << Modifiche{M(C(S::Inibizione, 0), "300")} << Byti{{124, 0x01}, {125, 0x2C}};
    QTest::newRow("inhibition not saved in standard") << int(AFTM) << int(Standard) << Byti{}
                                                      << Modifiche{M(C(S::Inibizione, 0), "300")} << Byti{};
    QTest::newRow("cut-off return 1 in OEM") << int(AFTM) << int(OEM) << Byti{}
                                             << Modifiche{M(C(S::RientroCO, 0), "1")} << Byti{{237, 0x01}};
    QTest::newRow("Completa") << int(AFTM) << int(Standard) << Byti{} << Modifiche{Scelta(C(S::Autoadatt, 0), 2)}
                              << Byti{{192, 0xFF}};
    QTest::newRow("Assente picked") << int(AFTM) << int(Standard) << Byti{} << Modifiche{Scelta(C(S::Autoadatt, 0), 0)}
                                    << Byti{{192, 0x00}};
    QTest::newRow("self-adaptivity value in RZT") << int(AFTM) << int(RZT) << Byti{}
                                                  << Modifiche{M(C(S::Autoadatt, 2), "65535")}
                                                  << Byti{{202, 0xFF}, {203, 0xFF}};
    QTest::newRow("self-adaptivity value outside RZT") << int(AFTM) << int(Standard) << Byti{}
                                                       << Modifiche{M(C(S::Autoadatt, 2), "65535")} << Byti{};
    QTest::newRow("stoichiometry outside RZT") << int(AFTM) << int(Standard) << Byti{}
                                               << Modifiche{M(C(S::Stechiometria, 1), "255")} << Byti{};
    QTest::newRow("stoichiometry in RZT") << int(AFTM) << int(RZT) << Byti{}
                                          << Modifiche{M(C(S::Stechiometria, 1), "255")} << Byti{{88, 0xFF}};
    QTest::newRow("Fino a T.P.S. Min") << int(AFTM) << int(Standard) << Byti{} << Modifiche{Scelta(C(S::ConfTPS, 1), 2)}
                                       << Byti{{25, 0x32}};
    QTest::newRow("SI picked over code 51") << int(AFTM) << int(Standard) << Byti{{25, 51}}
                                            << Modifiche{Scelta(C(S::ConfTPS, 1), 1)} << Byti{{25, 0x31}};
    QTest::newRow("/ 5 on the long list") << int(AFTM) << int(Standard) << Byti{}
                                          << Modifiche{Scelta(C(S::FattoreGiri, 0), 12)} << Byti{{49, 0x0D}};
    // The short list stores the index as it is, so entry 2 writes 2, while on the long list entry
    // 12 writes 13. The row lists byte 49 because CodiciMostrati assumes the long list.
    QTest::newRow("x 1 on the short list") << int(AFTM) << int(Standard) << Byti{{278, '0'}, {279, '3'}}
                                           << Modifiche{Scelta(C(S::FattoreGiri, 0), 2)} << Byti{{49, 0x02}};
    QTest::newRow("relay NC") << int(AFTM) << int(Standard) << Byti{} << Modifiche{Scelta(C(S::EmuLambda, 0), 1)}
                              << Byti{{2, 0x01}};
    QTest::newRow("sibling relay never written") << int(Gemella) << int(RZT) << Byti{}
                                                 << Modifiche{Scelta(C(S::EmuLambda, 0), 1), M(C(S::EmuLambda, 1), "50")}
                                                 << Byti{{191, 50}};
    QTest::newRow("TPS kind picked") << int(AFTM) << int(Standard) << Byti{} << Modifiche{Scelta(C(S::ConfTPS, 0), 0)}
                                     << Byti{{16, 0x00}};
    QTest::newRow("pump type picked") << int(AFTM) << int(Standard) << Byti{} << Modifiche{Scelta(C(S::Pompata, 3), 1)}
                                      << Byti{{10, 0x01}};
    // The reset is written twice: at the address it is read from, here 100, and at 97.
    QTest::newRow("changed reset at A and 97") << int(AFTM) << int(Standard) << Byti{}
                                               << Modifiche{M(C(S::Lambda, 4), "120")} << Byti{{100, 120}, {97, 120}};
    QTest::newRow("AFTM thresholds at 80 and 81") << int(AFTM) << int(Standard) << Byti{}
                                                  << Modifiche{M(C(S::Lambda, 0), "60"), M(C(S::Lambda, 1), "90")}
                                                  << Byti{{80, 60}, {81, 90}};
    // Byte 330 belongs to both the lean threshold and map cell 0. In the standard layout the
    // threshold wins, so the edit of the cell must leave nothing behind; the next row is the
    // reverse.
    QTest::newRow("standard layout writes 329 and 330")
        << int(D_OEM) << int(Standard) << Byti{}
        << Modifiche{M(C(S::Lambda, 0), "60"), M(C(S::Lambda, 1), "90"), M(C(S::MappaLamInf, 0), "20")}
        << Byti{{330, 60}, {329, 90}};
    QTest::newRow("map layout: cell 0 wins") << int(D_OEM) << int(Standard) << Byti{{255, 0}}
                                             << Modifiche{M(C(S::Lambda, 0), "60"), M(C(S::MappaLamInf, 0), "20")}
                                             << Byti{{330, 20}};
    QTest::newRow("Mappatura writes 00 at 255") << int(D_OEM) << int(Standard) << Byti{}
                                                << Modifiche{Scelta(C(S::Lambda, 5), 1)} << Byti{{255, 0x00}};
    // The standard layout is written as 01, although a loaded FF is shown as standard too.
    QTest::newRow("Standard picked writes 01") << int(D_OEM) << int(Standard) << Byti{{255, 0}}
                                               << Modifiche{Scelta(C(S::Lambda, 5), 0)} << Byti{{255, 0x01}};
    // The image is in the standard layout, yet the axes and cell 15 are written. Cell 15 is at 329
    // + 2 * 15 = 359, and 1200 is 0x04B0.
    QTest::newRow("map axes and cells") << int(D_OEM) << int(OEM) << Byti{}
                                        << Modifiche{M(C(S::AsseTPS, 2), "110"), M(C(S::AsseGiri, 0), "1200"),
                                                     M(C(S::MappaLamSup, 15), "180")}
                                        << Byti{{321, 110}, {323, 0x04}, {324, 0xB0}, {359, 180}};
    QTest::newRow("cut-off TPS entry takes byte 20") << int(D_OEM) << int(Standard) << Byti{}
                                                     << Modifiche{M(C(S::CutOff, 4), "50"), M(C(S::CutOff, 5), "55")}
                                                     << Byti{{20, 50}, {22, 55}};
    QTest::newRow("full-load entry takes byte 21") << int(D_OEM) << int(Standard) << Byti{}
                                                   << Modifiche{M(C(S::PienoCarico, 2), "190")} << Byti{{21, 190}};
    QTest::newRow("step during cut-off picked") << int(AFTM) << int(Standard) << Byti{{227, 4}}
                                                << Modifiche{Scelta(C(S::CutOff, 0), 3)} << Byti{{227, 3}};
    QTest::newRow("full-load map rpm word") << int(AFTM) << int(Standard) << Byti{}
                                            << Modifiche{M(C(S::MappaPC, 1, 0), "2500")} << Byti{{132, 0x09}, {133, 0xC4}};
    QTest::newRow("tank full and extra-full") << int(AFTM) << int(Standard) << Byti{}
                                              << Modifiche{M(C(S::Serbatoio, 1), "160"), M(C(S::Serbatoio, 6), "210")}
                                              << Byti{{118, 160}, {117, 210}};
    QTest::newRow("switch-over rpm word") << int(AFTM) << int(Standard) << Byti{}
                                          << Modifiche{M(C(S::Commutazione, 1), "2500")} << Byti{{58, 0x09}, {59, 0xC4}};
    // The leading digits are taken and the rest dropped, so this text passes the check and saves
    // as 12.
    QTest::newRow("a number with trailing characters") << int(AFTM) << int(Standard) << Byti{}
                                                       << Modifiche{M(C(S::Lambda, 2), "12abc")} << Byti{{224, 12}};
}

void TestPagineOff::scrittura()
{
    QFETCH(int, tipo);
    QFETCH(int, edizione);
    QFETCH(Byti, byti);
    QFETCH(Modifiche, modifiche);
    QFETCH(Byti, attesi);

    Prova p(tipo, edizione, byti);
    p.Modifico(modifiche);
    // The save is prepared from values that have passed the check, so a row whose edits are
    // refused must fail here and not as a puzzling byte below.
    QCOMPARE(ControlloImmagineOff(p.tabelle, p.valori, p.contesto).messaggio, 0);
    const SalvataggioOff s = PreparoSalvataggioOff(p.tabelle, p.valori, p.contesto, p.immagine);
    QByteArray atteso = p.immagine.Dati();
    // Applied before the row's own bytes: a row that picks entry 1 of the pump type has to replace
    // the 0 set here at byte 10.
    CodiciMostrati(atteso, tipo);
    for (const Byte& b : attesi)
        atteso[b.a] = char(b.v);
    // Compared first, so the loop below cannot read past the end of the saved image.
    QCOMPARE(s.immagine.size(), DimensioneEEPROM);
    // Goes byte by byte so that a failure names the address and both values; quint8 keeps bytes
    // above 127 from printing as negative.
    for (int a = 0; a < DimensioneEEPROM; ++a)
        if (s.immagine[a] != atteso[a])
            QFAIL(qPrintable(QStringLiteral("byte %1: %2, expected %3")
                                 .arg(a)
                                 .arg(quint8(s.immagine[a]))
                                 .arg(quint8(atteso[a]))));
}

void TestPagineOff::intoccato_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("edizione");

    // Nine combinations, among them one locked image, the sibling in the standard edition. OEM_
    // and KEPA are left to salvataggioNegato, which expects their saves to be refused.
    for (int tipo : {AFTM, D_OEM, Gemella})
        for (int edizione : {Standard, RZT, OEM})
            QTest::addRow("kind %d edition %d", tipo, edizione) << tipo << edizione;
}

void TestPagineOff::intoccato()
{
    // Lossy values (overlap 330, idle frequency 650) come back as they
    // were; the odd codes of the pump type, self-adaptivity, relay, TPS kind
    // and rpm factor come back as the entries shown, but for the sibling
    // family's relay, which no page shows. A locked image (the sibling
    // family outside RZT and OEM) comes back whole, odd codes and all.
    QFETCH(int, tipo);
    QFETCH(int, edizione);

    // 7 is not a relay code. AFTM and D_OEM show it as entry 0 and must write 0; the sibling must
    // keep the 7, locked or not.
    Prova p(tipo, edizione, {{2, 7}});
    QCOMPARE(ControlloImmagineOff(p.tabelle, p.valori, p.contesto).messaggio, 0);
    const SalvataggioOff s = PreparoSalvataggioOff(p.tabelle, p.valori, p.contesto, p.immagine);
    QByteArray attesa = p.immagine.Dati();
    if (CtrlModificabile(p.contesto))
        CodiciMostrati(attesa, tipo);
    QCOMPARE(s.immagine, attesa);
}

void TestPagineOff::salvataggioRipetuto()
{
    // After a save the tables hold the saved state: the same fields saved
    // again give the same image. The window keeps the idle level and the
    // idle frequency, one word, in step.
    Prova p(D_OEM, RZT, {});
    // The values are chosen for their rounding: 3000 is stored as 3072 and 2 as 12 of 12.5. The
    // level and the frequency agree, as 11 - 800 / 100 = 3, so neither contradicts the other over
    // their shared word.
    p.Modifico({M(C(S::Commutazione, 2), "5"), M(C(S::Pompata, 1), "2"), M(C(S::Minimo, 3), "3"),
                M(C(S::Frequenza, 2), "800"),
                M(C(S::MappaPompata, 0, 0), "3000"), Scelta(C(S::Autoadatt, 0), 1)});
    const SalvataggioOff prima = PreparoSalvataggioOff(p.tabelle, p.valori, p.contesto, p.immagine);
    // Starts from the tables and image of the first save but with the same texts as before: "3000"
    // now meets a stored 3072 and must still encode to 12. The tables from the load would only
    // repeat the first save.
    const SalvataggioOff dopo = PreparoSalvataggioOff(prima.tabelle, p.valori, p.contesto,
                                                      *ImmagineEE::DaByte(prima.immagine));
    QCOMPARE(dopo.immagine, prima.immagine);
    QCOMPARE(prima.vista.campi[C(S::Commutazione, 2)].valore.testo.trimmed(), QStringLiteral("5"));
    // The view returned by the save shows what was stored, not what was typed.
    QCOMPARE(prima.vista.campi[C(S::MappaPompata, 0, 0)].valore.testo.trimmed(), QStringLiteral("3072"));
    QCOMPARE(prima.vista.campi[C(S::Frequenza, 2)].valore.testo.trimmed(), QStringLiteral("800"));
}

void TestPagineOff::salvataggioNegato()
{
    QVERIFY(!SalvataggioPermesso(Prova(OEM_, RZT, {}).contesto));
    // The family alone does not decide: AFTM is editable in the standard edition, but KEPA may not
    // save it.
    QVERIFY(!SalvataggioPermesso(Prova(AFTM, KEPA, {}).contesto));
    QVERIFY(SalvataggioPermesso(Prova(D_OEM, Standard, {}).contesto));
}

void TestPagineOff::immagineCorta()
{
    // An archived image of 100 bytes still opens: what lies beyond reads 0.
    ImmagineProva i;
    // The text form has two characters for each byte, so 200 characters keep 100 bytes.
    const ImmagineEE corta = ImmagineEE::DaTestoLibero(i.Immagine().Testo().left(200));
    QCOMPARE(corta.Dati().size(), 100);
    const ContestoOff c = ContestoImmagine(corta, true, false, false);
    TabelleParametri t;
    const VistaOff v = DecodificoImmagineOff(corta, c, t);
    // Byte 80 lies inside the 100 bytes kept and still shows its value. The two fields below are
    // read from 202 and 118, past the end, and must show 0.
    QCOMPARE(v.campi[C(S::Lambda, 0)].valore.testo.trimmed(), QStringLiteral("50"));
    QCOMPARE(v.campi[C(S::Autoadatt, 2)].valore.testo.trimmed(), QStringLiteral("0"));
    QCOMPARE(v.campi[C(S::Serbatoio, 1)].valore.testo.trimmed(), QStringLiteral("0"));
    QCOMPARE(v.solaLettura.InfCentra[4], QStringLiteral(" "));
}

// Runs without a GUI application, so the page logic has to work with no window. The moc output is
// included below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestPagineOff)
#include "test_pagineoff.moc"
