// The settings window's exchanges on a recording line: the page reads and
// their decoding, the three page writes and their acknowledgements, the TPS
// minimum capture.
#include "Falsi.h"

#include <DecodificoEEPROM.h>
#include <MappaEE.h>
#include <PagineImposta.h>

#include <Numeri.h>

#include <QtTest>

namespace {

// Selects which of the three edition flags Centralina raises; Nessuna leaves them all false. The
// data tables carry it as an int and the tests cast it back.
enum Edizione { Nessuna, RZT, OEM, KEPA };

// A connected ECU of that kind, family and software version whose tables
// (addresses, bounds, defaults) come from decoding an erased image.
void Centralina(Banco& b, int tipo, bool gemella = false, int versione = 5, Edizione ed = Nessuna)
{
    // Bytes 278 and 279 hold the version as two ASCII digits, so version 5 is stored as "05". A
    // single digit is computed, which limits versione to 0..9.
    QByteArray ee(DimensioneEEPROM, '\0');
    ee[278] = '0';
    ee[279] = char('0' + versione);
    if (gemella)
        ee[319] = 11;
    // Family and version are given both in the image decoded here and in the connection fields set
    // below. Keep the two in step when adding a parameter, or the tables and the connected state
    // would describe different ECUs.
    DecodificoEEPROM(*ImmagineEE::DaByte(ee), b.c->TabelleOn, QString());
    CostruiscoMappaEE(b.c->TabelleOn, tipo, gemella ? 1 : 0);
    b.Connessa(tipo);
    b.c->CentralinaGemella = gemella ? 1 : 0;
    b.c->VersioneSW = versione;
    b.app.VersioneRZT = ed == RZT;
    b.app.VersioneOEM = ed == OEM;
    b.app.VersioneKepa = ed == KEPA;
}

// The letter leads the framed data: 'l' answers a read with hexadecimal digits, 'i' answers a
// write with "ok" or "ko". Risposta('l', "1E") therefore frames "l1E".
QByteArray Risposta(char lettera, const QByteArray& dati)
{
    return trame::Incornicio(QByteArray(1, lettera) + dati);
}

// Takes its own copy because TaglioTrama consumes the queue one frame at a time until none is
// left. Dati returns the content without the command letter, which sits at index 1 of the frame
// and is put back in front. The result reads like "L058002": letter, three-digit address,
// three-digit byte count.
QList<QByteArray> Trame(QByteArray coda)
{
    QList<QByteArray> r;
    while (auto t = trame::TaglioTrama(coda))
        r << trame::Dati(*t).prepend(t->at(1));
    return r;
}

// Same form as Trame, but taken from what has really gone out on the line. Comparing the two tells
// commands still queued from commands sent.
QList<QByteArray> Scritte(const Banco& b)
{
    QList<QByteArray> r;
    for (const QByteArray& s : b.linea.scritte)
        r << trame::Dati(s).prepend(s.at(1));
    return r;
}

// Records of a page read as these raw values (nullopt: not read).
void Letti(TabelleParametri& t, int pagina, const QList<int>& grezzi, ListaFattore lista)
{
    // The page is preset first, so a record skipped by a negative entry, or lying beyond the end
    // of the list, keeps its neutral value instead of one left from before.
    const auto record = RecordPagina(t, pagina);
    PresetPagina(t, pagina);
    for (int k = 0; k < grezzi.size() && k < int(record.size()); ++k) {
        if (grezzi[k] < 0)
            continue;
        // Text and raw value are stored side by side because the text can lose information: a raw
        // 100 in the overlap field is shown as 1. PreparoScrittura needs the raw value to send
        // back what was read.
        record[size_t(k)]->ValoreIniziale = TestoDaGrezzo(CampoRecord(pagina, k), grezzi[k], lista);
        record[size_t(k)]->ValoreAttuale = record[size_t(k)]->ValoreIniziale;
        record[size_t(k)]->GrezzoIniziale = grezzi[k];
        record[size_t(k)]->GrezzoAttuale = grezzi[k];
    }
}

}  // namespace

// The tests drive the controller without a real ECU or window. Banco holds the controller with a
// line that records what is sent, and Ricevo feeds it the replies; ImpostaFalsa notes the calls
// made on the window as strings in eventi. Comparing that list checks both which calls were made
// and their order. A fresh Banco in each test that needs one keeps the cases independent.
class TestImposta : public QObject {
    Q_OBJECT

private slots:
    // One "L" per record in the page's order; the idle rpm threshold last on
    // the TPS page when the live TPS is shown.
    void coda_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("edizione");
        QTest::addColumn<QList<QByteArray>>("attese");
        QTest::newRow("0 commutazione") << 0 << 0 << int(Nessuna)
                                        << QList<QByteArray>{"L024001", "L058002", "L006002", "L238001", "L122002"};
        QTest::newRow("1 AFTM in RZT") << 1 << 0 << int(RZT) << QList<QByteArray>{"L016001", "L025001"};
        // The extra two-byte read at address 60 depends on kind and edition together: kind 0 in
        // RZT does without it, and so does kind 2 when no edition is set.
        QTest::newRow("1 D_OEM in RZT") << 1 << 1 << int(RZT)
                                        << QList<QByteArray>{"L016001", "L025001", "L060002"};
        QTest::newRow("1 OEM in OEM") << 1 << 2 << int(OEM) << QList<QByteArray>{"L016001", "L025001", "L060002"};
        QTest::newRow("1 OEM senza edizione") << 1 << 2 << int(Nessuna) << QList<QByteArray>{"L016001", "L025001"};
        QTest::newRow("2 emulazione") << 2 << 0 << int(Nessuna) << QList<QByteArray>{"L002001", "L191001"};
        // The order is the one of the records, not of the addresses: 118 comes second, before 113.
        // Replies are matched to records by position, so this order must not be sorted.
        QTest::newRow("3 serbatoio") << 3 << 0 << int(Nessuna)
                                     << QList<QByteArray>{"L112001", "L118001", "L113001", "L114001",
                                                          "L115001", "L116001", "L117001"};
        QTest::newRow("4 rientro") << 4 << 0 << int(Nessuna) << QList<QByteArray>{"L237001"};
        QTest::newRow("5 inibizione") << 5 << 0 << int(Nessuna) << QList<QByteArray>{"L124002", "L126002"};
        QTest::newRow("6 fattore giri") << 6 << 0 << int(Nessuna) << QList<QByteArray>{"L049001"};
    }
    void coda()
    {
        QFETCH(int, pagina);
        QFETCH(int, tipo);
        QFETCH(int, edizione);
        QFETCH(QList<QByteArray>, attese);
        Banco b;
        Centralina(b, tipo, false, 5, Edizione(edizione));
        ImpostaFalsa f;
        QVERIFY(b.c->AvvioCaricoImposta(&f, pagina));
        QCOMPARE(Trame(b.c->StringaComandi), attese);
        // Just the first frame has gone out, while the queue checked above still holds it with the
        // others. The next one waits for a reply.
        QCOMPARE(Scritte(b), attese.mid(0, 1));
        QCOMPARE(b.c->StatoComandi, StatoCaricoImposta);
        // Periodic data polling is suspended while the page is read, and the command time-out runs
        // in its place.
        QVERIFY(!b.c->TimeOutDati.isActive());
        QVERIFY(b.c->TimeOutComandi.isActive());
    }

    // Stored values as the page shows them; odd codes normalised.
    void decodifica_data()
    {
        QTest::addColumn<int>("campo");
        QTest::addColumn<int>("grezzo");
        QTest::addColumn<int>("versione");
        QTest::addColumn<bool>("gemella");
        QTest::addColumn<int>("atteso");
        // The enumerators are turned into int so that they fit a plain test column; decodifica
        // casts them back.
        const int num = int(CampoImposta::Numero), sov = int(CampoImposta::Sovrapposizione),
                  tps = int(CampoImposta::TipoTPS), ada = int(CampoImposta::Adatta), rel = int(CampoImposta::Rele),
                  fat = int(CampoImposta::Fattore);
        QTest::newRow("numero") << num << 1234 << 5 << false << 1234;
        // One step of overlap is worth 120 raw units, as 6 written as 720 shows further down. 0x96
        // is 150, or 1.25 steps, shown as 1; 0xB4 is 180, exactly 1.5, and goes up to 2; 100 is
        // 0.83 and goes up to 1.
        QTest::newRow("sovrapposizione 0096") << sov << 0x96 << 5 << false << 1;
        QTest::newRow("sovrapposizione 00B4, mezzo in su") << sov << 0xB4 << 5 << false << 2;
        QTest::newRow("sovrapposizione 100") << sov << 100 << 5 << false << 1;
        QTest::newRow("tipo TPS 1") << tps << 1 << 5 << false << 1;
        QTest::newRow("tipo TPS 2 analogico") << tps << 2 << 5 << false << 0;
        QTest::newRow("adatta 50") << ada << 50 << 5 << false << 50;
        // 50 is the value kept as it is; the codes on either side of it, 0 and 51, are both shown
        // as 49.
        QTest::newRow("adatta 0 SI") << ada << 0 << 5 << false << 49;
        QTest::newRow("adatta 51 SI") << ada << 51 << 5 << false << 49;
        QTest::newRow("rele 1") << rel << 1 << 5 << false << 1;
        QTest::newRow("rele 5 NP") << rel << 5 << 5 << false << 0;
        // The same code 7 gives entry 2 here and entry 6 with version 4, because the version
        // selects a different list. A code has no meaning without its list.
        QTest::newRow("fattore v3 codice 7 corta") << fat << 7 << 3 << false << 2;
        QTest::newRow("fattore v3 codice 4") << fat << 4 << 3 << false << 4;
        // In the long list the entry shown is the code less one: 7 gives 6 and 13 gives 12. Code 0
        // has no entry before it and falls on 0.
        QTest::newRow("fattore v4 codice 7 x 5") << fat << 7 << 4 << false << 6;
        QTest::newRow("fattore v4 codice 0 x 1") << fat << 0 << 4 << false << 0;
        QTest::newRow("fattore v4 codice 13 / 5") << fat << 13 << 4 << false << 12;
        // The sibling family has its own change of list between versions 0 and 1: code 3 is entry
        // 3 in the first and entry 2 in the second. In version 1 code 12 still has an entry, while
        // 13 is outside the list and shows 0.
        QTest::newRow("gemella v0 codice 3 /2") << fat << 3 << 0 << true << 3;
        QTest::newRow("gemella v1 codice 3 x 2") << fat << 3 << 1 << true << 2;
        QTest::newRow("gemella v1 codice 12 / 4") << fat << 12 << 1 << true << 11;
        QTest::newRow("gemella v1 codice 13 fuori lista") << fat << 13 << 1 << true << 0;
    }
    void decodifica()
    {
        QFETCH(int, campo);
        QFETCH(int, grezzo);
        QFETCH(int, versione);
        QFETCH(bool, gemella);
        QFETCH(int, atteso);
        const QString testo = TestoDaGrezzo(CampoImposta(campo), grezzo, SceltaListaFattore(versione, gemella));
        QCOMPARE(testo, TestoValore(atteso));
    }

    // The replies fill the records and the controls in order; the end of the
    // read enables the window, the write buttons unless the page is locked,
    // and the live TPS where it is shown.
    void lettura_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("gemella");
        QTest::addColumn<int>("edizione");
        QTest::addColumn<QList<QByteArray>>("risposte");
        QTest::addColumn<QStringList>("iniziali");
        QTest::addColumn<QStringList>("eventi");
        QTest::addColumn<double>("sogliaMinimo");
        // The replies are hexadecimal and the expected values decimal: 1E is 30, 07D0 is 2000,
        // 00B4 is 180 and shows as 2. In FineLettura the first figure enables the write buttons
        // and the second the live TPS.
        QTest::newRow("commutazione") << 0 << 0 << false << int(Nessuna)
                                      << QList<QByteArray>{"1E", "07D0", "00B4", "0A", "0004"}
                                      << QStringList{"30", "2000", "2", "10", "4"}
                                      << QStringList{"MostroRecord:0", "MostroRecord:1", "MostroRecord:2",
                                                     "MostroRecord:3", "MostroRecord:4", "FineLettura:1,0",
                                                     "Abilito:1"}
                                      << 0.0;
        // Three replies but two records: the last one, 0384, is 900 rpm and goes into
        // SogliaGiriMinimo without a MostroRecord call.
        QTest::newRow("TPS D_OEM in RZT") << 1 << 1 << false << int(RZT) << QList<QByteArray>{"02", "32", "0384"}
                                          << QStringList{"0", "50"}
                                          << QStringList{"MostroRecord:0", "MostroRecord:1", "FineLettura:1,1",
                                                         "Abilito:1"}
                                          << 900.0;
        // The page is locked yet the live TPS is on, so the two flags of FineLettura are
        // independent. The stored 00 is shown as 49, and 0352 is 850 rpm.
        QTest::newRow("TPS OEM: sola lettura") << 1 << 2 << false << int(OEM) << QList<QByteArray>{"01", "00", "0352"}
                                               << QStringList{"1", "49"}
                                               << QStringList{"MostroRecord:0", "MostroRecord:1", "FineLettura:0,1",
                                                              "Abilito:1"}
                                               << 850.0;
        QTest::newRow("emulazione NC1/NC2") << 2 << 0 << false << int(Nessuna) << QList<QByteArray>{"01", "2E"}
                                            << QStringList{"1", "46"}
                                            << QStringList{"MostroRecord:0", "MostroRecord:1", "FineLettura:1,0",
                                                           "Abilito:1"}
                                            << 0.0;
        // The relay is still asked for and answered, so the replies stay aligned with the records,
        // but its answer is discarded: the record keeps -1 and the window gets no MostroRecord:0.
        QTest::newRow("emulazione gemella: rele ignorato")
            << 2 << 0 << true << int(Nessuna) << QList<QByteArray>{"01", "2E"} << QStringList{"-1", "46"}
            << QStringList{"MostroRecord:1", "FineLettura:1,0", "Abilito:1"} << 0.0;
        // Code 09 is entry 8 of the long list. In this edition the page is read and shown, but its
        // write buttons stay disabled.
        QTest::newRow("fattore in KEPA") << 6 << 0 << false << int(KEPA) << QList<QByteArray>{"09"}
                                         << QStringList{"8"} << QStringList{"MostroRecord:0", "FineLettura:0,0", "Abilito:1"}
                                         << 0.0;
    }
    void lettura()
    {
        QFETCH(int, pagina);
        QFETCH(int, tipo);
        QFETCH(bool, gemella);
        QFETCH(int, edizione);
        QFETCH(QList<QByteArray>, risposte);
        QFETCH(QStringList, iniziali);
        QFETCH(QStringList, eventi);
        QFETCH(double, sogliaMinimo);
        Banco b;
        Centralina(b, tipo, gemella, 5, Edizione(edizione));
        ImpostaFalsa f;
        QVERIFY(b.c->AvvioCaricoImposta(&f, pagina));
        // Each reply closes the pending read and, while the queue has more, releases the next one.
        // The replies must therefore be fed in the order of the requests.
        for (const QByteArray& r : risposte)
            b.Ricevo(Risposta('l', r));
        QCOMPARE(f.eventi, eventi);
        const auto record = RecordPagina(b.c->TabelleOn, pagina);
        // Loops over the expected values and not over the replies, since the rpm threshold on the
        // TPS page has a reply but no record.
        for (int k = 0; k < iniziali.size(); ++k) {
            QCOMPARE(record[size_t(k)]->ValoreIniziale, TestoValore(iniziali[k].toDouble()));
            QCOMPARE(record[size_t(k)]->ValoreAttuale, record[size_t(k)]->ValoreIniziale);
        }
        QCOMPARE(b.c->Imposta.SogliaGiriMinimo, sogliaMinimo);
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        // The end of the exchange gives the line back to the periodic polling: the two timers swap
        // the states they had during the read.
        QVERIFY(b.c->TimeOutDati.isActive());
        QVERIFY(!b.c->TimeOutComandi.isActive());
        // As many frames sent as replies received: the first left with AvvioCaricoImposta, the
        // others followed a reply, and the last reply sent nothing more.
        QCOMPARE(b.linea.scritte.size(), risposte.size());
    }

    // The raw value stays beside the shown one: 100 is shown 1 and kept 100.
    void letturaTieneGrezzo()
    {
        Banco b;
        Centralina(b, 0);
        ImpostaFalsa f;
        b.c->AvvioCaricoImposta(&f, 0);
        for (const QByteArray r : {"1E", "07D0", "0064", "0A", "0004"})
            b.Ricevo(Risposta('l', r));
        // 0064 is the raw 100 of the third record. Rebuilding it from the shown 1 would give 120,
        // so the stored value would change without the user touching it.
        QCOMPARE(b.c->TabelleOn.Commutazione[2].ValoreIniziale, TestoValore(1));
        QCOMPARE(b.c->TabelleOn.Commutazione[2].GrezzoIniziale, std::optional<std::int32_t>(100));
        QCOMPARE(b.c->TabelleOn.Commutazione[2].GrezzoAttuale, std::optional<std::int32_t>(100));
    }

    // A time-out in the middle: what was read stays, the rest keeps the
    // neutral value, only `Esci` and the window come back.
    void letturaInterrotta()
    {
        Banco b;
        Centralina(b, 0);
        ImpostaFalsa f;
        b.c->AvvioCaricoImposta(&f, 3);
        b.Ricevo(Risposta('l', "14"));
        b.Ricevo(Risposta('l', "C8"));
        // The slot is called directly, which stands for the elapsed time without making the test
        // wait. Two of the seven reads have been answered at this point: 14 is 20 and C8 is 200.
        b.c->TimeOutComandi_Timer();
        // There is no FineLettura in the list, so the write buttons are not enabled on a page that
        // was read in part.
        QCOMPARE(f.eventi, (QStringList{"MostroRecord:0", "MostroRecord:1", "Segnalazione:T231", "AbilitoEsci",
                                        "Abilito:1"}));
        QCOMPARE(b.beep, 1);
        QCOMPARE(b.c->TabelleOn.Serbatoio[1].ValoreAttuale, TestoValore(200));
        // Eight spaces are the neutral text left by the preset, which marks a record that was not
        // read.
        QCOMPARE(b.c->TabelleOn.Serbatoio[2].ValoreAttuale, QString(8, u' '));
        QCOMPARE(b.c->StatoComandi, StatoLibero);
    }

    // The frames of each write: the source of each value, the duty cycle
    // only with "NP" or the sibling family, untouched values back raw.
    void scritture_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("origine");
        QTest::addColumn<bool>("gemella");
        QTest::addColumn<int>("versione");
        QTest::addColumn<QList<int>>("letti");
        QTest::addColumn<QStringList>("mostrati");
        QTest::addColumn<QList<QByteArray>>("attese");
        const int pag = int(OrigineScrittura::Pagina), ini = int(OrigineScrittura::Iniziali),
                  def = int(OrigineScrittura::Default);
        // Raw values as the ECU holds them. The third, 100, is not a multiple of 120, so it
        // reveals whether a write sends the stored value or one rebuilt from the text.
        const QList<int> commutazione{30, 2000, 100, 10, 4};
        // The control changed from 1 to 6, so the value is computed: 6 * 120 = 720, which is 02D0.
        // The other four are sent too, although they did not change.
        QTest::newRow("sovrapposizione 6 dalla pagina")
            << 0 << pag << false << 5 << commutazione << QStringList{"30", "2000", "6", "10", "4"}
            << QList<QByteArray>{"I024001" "1E", "I058002" "07D0", "I006002" "02D0", "I238001" "0A", "I122002" "0004"};
        // The control still shows the 1 it was given at the read, so the original 0064 goes back
        // and not 0078.
        QTest::newRow("sovrapposizione non toccata torna grezza")
            << 0 << pag << false << 5 << commutazione << QStringList{"30", "2000", "1", "10", "4"}
            << QList<QByteArray>{"I024001" "1E", "I058002" "07D0", "I006002" "0064", "I238001" "0A", "I122002" "0004"};
        // The shown list is empty because a restore takes its values from the records; the same
        // holds for the default rows.
        QTest::newRow("sovrapposizione 100 ripristinata")
            << 0 << ini << false << 5 << commutazione << QStringList{}
            << QList<QByteArray>{"I024001" "1E", "I058002" "07D0", "I006002" "0064", "I238001" "0A", "I122002" "0004"};
        QTest::newRow("default commutazione") << 0 << def << false << 5 << commutazione << QStringList{}
                                              << QList<QByteArray>{"I024001" "00", "I058002" "07D0", "I006002" "02D0",
                                                                   "I238001" "0A", "I122002" "0004"};
        // With the relay at 1 the duty cycle has no frame at all, not even an unchanged one. The
        // next row sets it to 0, "NP", and the duty cycle follows.
        QTest::newRow("NC1/NC2 solo il rele") << 2 << pag << false << 5 << QList<int>{0, 46} << QStringList{"1", "46"}
                                              << QList<QByteArray>{"I002001" "01"};
        QTest::newRow("NP rele e duty") << 2 << pag << false << 5 << QList<int>{1, 46} << QStringList{"0", "50"}
                                        << QList<QByteArray>{"I002001" "00", "I191001" "32"};
        // The sibling family reverses the case: the relay is left out and the duty cycle is
        // written alone, here 47 as 2F.
        QTest::newRow("gemella solo il duty") << 2 << pag << true << 5 << QList<int>{-1, 46}
                                              << QStringList{"-1", "47"} << QList<QByteArray>{"I191001" "2F"};
        QTest::newRow("gemella default") << 2 << def << true << 5 << QList<int>{-1, 46} << QStringList{}
                                         << QList<QByteArray>{"I191001" "2E"};
        // Raw 2 is shown as 0, so it counts as "NP" and the duty cycle goes along, while the relay
        // itself is restored with its original 02.
        QTest::newRow("rele 2 ripristinato com'era") << 2 << ini << false << 5 << QList<int>{2, 46} << QStringList{}
                                                     << QList<QByteArray>{"I002001" "02", "I191001" "2E"};
        // An exception to sending untouched values back raw: written from the page, the relay
        // takes the code of what is shown, 00, and not the 02 that was read.
        QTest::newRow("rele 2 non toccato, scritto NP") << 2 << pag << false << 5 << QList<int>{2, 46}
                                                        << QStringList{"0", "46"}
                                                        << QList<QByteArray>{"I002001" "00", "I191001" "2E"};
        // Both values have a normalised text, 0 for the raw 3 and 49 for the raw 0. Restoring must
        // bring back the codes and not those texts.
        QTest::newRow("adatta 0 ripristinato") << 1 << ini << false << 5 << QList<int>{3, 0} << QStringList{}
                                               << QList<QByteArray>{"I016001" "03", "I025001" "00"};
        QTest::newRow("TPS dalla pagina") << 1 << pag << false << 5 << QList<int>{0, 49} << QStringList{"1", "50"}
                                          << QList<QByteArray>{"I016001" "01", "I025001" "32"};
        QTest::newRow("default TPS") << 1 << def << false << 5 << QList<int>{1, 50} << QStringList{}
                                     << QList<QByteArray>{"I016001" "00", "I025001" "31"};
        // The default is a different code in the two lists, 02 in the short one and 01 in the long
        // one, so the version must be known before a default is written.
        QTest::newRow("default fattore lista corta") << 6 << def << false << 3 << QList<int>{0} << QStringList{}
                                                     << QList<QByteArray>{"I049001" "02"};
        QTest::newRow("default fattore lista lunga") << 6 << def << false << 4 << QList<int>{0} << QStringList{}
                                                     << QList<QByteArray>{"I049001" "01"};
        // The reverse of the reading: entry 6 of the long list is written as code 7.
        QTest::newRow("fattore lista lunga dalla pagina") << 6 << pag << false << 4 << QList<int>{1}
                                                          << QStringList{"6"} << QList<QByteArray>{"I049001" "07"};
        // 13 is outside this list and shows as 0, yet it is restored as 0D: the raw value survives
        // even when no entry can represent it.
        QTest::newRow("fattore 13 gemella ripristinato") << 6 << ini << true << 1 << QList<int>{13} << QStringList{}
                                                         << QList<QByteArray>{"I049001" "0D"};
        // 300 does not fit one byte; the record is two bytes wide and the digits are padded to
        // match, 012C and 0003.
        QTest::newRow("inibizione a due byte") << 5 << pag << false << 5 << QList<int>{2, 3} << QStringList{"300", "3"}
                                               << QList<QByteArray>{"I124002" "012C", "I126002" "0003"};
    }
    void scritture()
    {
        QFETCH(int, pagina);
        QFETCH(int, origine);
        QFETCH(bool, gemella);
        QFETCH(int, versione);
        QFETCH(QList<int>, letti);
        QFETCH(QStringList, mostrati);
        QFETCH(QList<QByteArray>, attese);
        Banco b;
        Centralina(b, 0, gemella, versione);
        const ListaFattore lista = SceltaListaFattore(versione, gemella);
        // The records are filled directly, without a read on the line, and PreparoScrittura
        // returns the writes without sending them. This test therefore covers the choice and
        // encoding of the values, not the exchange.
        Letti(b.c->TabelleOn, pagina, letti, lista);
        // This name hides the namespace trame for the rest of the method, so the frames are opened
        // through the helper Trame.
        QList<QByteArray> trame;
        for (const ScritturaImposta& s :
             PreparoScrittura(b.c->TabelleOn, pagina, OrigineScrittura(origine), mostrati, gemella, lista))
            trame << Trame(s.Trama);
        QCOMPARE(trame, attese);
    }

    void hexScrittura_data()
    {
        QTest::addColumn<double>("valore");
        QTest::addColumn<int>("numByte");
        QTest::addColumn<QByteArray>("attesa");
        QTest::newRow("720") << 720.0 << 2 << QByteArray("02D0");
        // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. This differs from
        // the overlap decoding, where 1.5 steps go up because 2 is the nearest whole number above.
        QTest::newRow("mezzo al pari giu") << 2.5 << 1 << QByteArray("02");
        QTest::newRow("mezzo al pari su") << 3.5 << 1 << QByteArray("04");
        // Negative values are sent in two's complement over the width of the record, FF for -1 on
        // one byte and FFFE for -2 on two.
        QTest::newRow("negativo") << -1.0 << 1 << QByteArray("FF");
        QTest::newRow("negativo 2 byte") << -2.0 << 2 << QByteArray("FFFE");
        // 300 is 012C and keeps its low byte, 2C. There is no clamping to 255.
        QTest::newRow("tagliato") << 300.0 << 1 << QByteArray("2C");
    }
    void hexScrittura()
    {
        QFETCH(double, valore);
        QFETCH(int, numByte);
        QFETCH(QByteArray, attesa);
        QCOMPARE(HexScrittura(valore, numByte), attesa);
        // GrezzoScritto must equal the number the digits spell, 255 for -1 on one byte, so that
        // the raw value kept after a write matches what a new read would return.
        QCOMPARE(GrezzoScritto(valore, numByte), std::int32_t(attesa.toLong(nullptr, 16)));
    }

    // Acknowledgements: each record takes its new value in turn; the
    // restoring writes put it back into the control; the end shows 513.
    void riscontri_data()
    {
        QTest::addColumn<int>("origine");
        QTest::addColumn<QStringList>("eventi");
        QTest::newRow("applica") << int(OrigineScrittura::Pagina)
                                 << QStringList{"SegnoScritto:0", "SegnoScritto:1", "Segnalazione:T513", "Abilito:1"};
        // MostroRecord comes before SegnoScritto for the same record: the control first gets the
        // restored value, then is marked as written. When writing from the page the control
        // already shows the value, so the first call is missing.
        QTest::newRow("ripristina") << int(OrigineScrittura::Iniziali)
                                    << QStringList{"MostroRecord:0", "SegnoScritto:0", "MostroRecord:1",
                                                   "SegnoScritto:1", "Segnalazione:T513", "Abilito:1"};
        QTest::newRow("default") << int(OrigineScrittura::Default)
                                 << QStringList{"MostroRecord:0", "SegnoScritto:0", "MostroRecord:1",
                                                "SegnoScritto:1", "Segnalazione:T513", "Abilito:1"};
    }
    void riscontri()
    {
        QFETCH(int, origine);
        QFETCH(QStringList, eventi);
        Banco b;
        Centralina(b, 0);
        Letti(b.c->TabelleOn, 5, {100, 200}, {});
        ImpostaFalsa f;
        // The shown values are passed in every row, but they count just for the write from the
        // page. Here 150 and 250 differ from both the initial and the default values, so a wrong
        // source would be noticed.
        QVERIFY(b.c->AvvioScritturaImposta(&f, 5, OrigineScrittura(origine), {"150", "250"}));
        b.Ricevo(Risposta('i', "ok"));
        b.Ricevo(Risposta('i', "ok"));
        QCOMPARE(f.eventi, eventi);
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(b.c->TimeOutDati.isActive());
        const auto& r = b.c->TabelleOn.Inibizione;
        // Expected result per source: the page gives 150 and 250, the initial values 100 and 200,
        // the defaults 2 and 3.
        const std::array<int, 2> attesi = origine == int(OrigineScrittura::Pagina)     ? std::array{150, 250}
                                          : origine == int(OrigineScrittura::Iniziali) ? std::array{100, 200}
                                                                                       : std::array{2, 3};
        for (size_t k = 0; k < 2; ++k) {
            QCOMPARE(r[k].ValoreAttuale, TestoValore(attesi[k]));
            QCOMPARE(r[k].GrezzoAttuale, std::optional<std::int32_t>(attesi[k]));
        }
        // The initial value stays at 100 whatever was written, so a later restore can still go
        // back to what the page read.
        QCOMPARE(r[0].ValoreIniziale, TestoValore(100));
    }

    // A refusal or a time-out ends the write with 232; the records already
    // acknowledged hold the new values, the others the old ones.
    void scritturaInterrotta_data()
    {
        QTest::addColumn<bool>("timeOut");
        QTest::newRow("rifiuto") << false;
        QTest::newRow("time-out") << true;
    }
    void scritturaInterrotta()
    {
        QFETCH(bool, timeOut);
        Banco b;
        Centralina(b, 0);
        // Seven records, each then written with a value one higher, so that old and new values can
        // be told apart record by record.
        Letti(b.c->TabelleOn, 3, {20, 200, 29, 72, 115, 158, 211}, {});
        ImpostaFalsa f;
        b.c->AvvioScritturaImposta(&f, 3, OrigineScrittura::Pagina, {"21", "201", "30", "73", "116", "159", "212"});
        b.Ricevo(Risposta('i', "ok"));
        b.Ricevo(Risposta('i', "ok"));
        if (timeOut)
            b.c->TimeOutComandi_Timer();
        else
            b.Ricevo(Risposta('i', "ko"));
        QCOMPARE(f.eventi, (QStringList{"SegnoScritto:0", "SegnoScritto:1", "Segnalazione:T232", "Abilito:1"}));
        // The beep belongs to the time-out; a "ko" from the ECU gives the message alone.
        QCOMPARE(b.beep, timeOut ? 1 : 0);
        // Two acknowledged writes plus the third that failed. The remaining four are dropped from
        // the queue and not sent.
        QCOMPARE(b.linea.scritte.size(), 3);
        const auto& s = b.c->TabelleOn.Serbatoio;
        QCOMPARE(s[1].ValoreAttuale, TestoValore(201));
        // The third frame had already left, but without its acknowledgement the record keeps the
        // old 29, both as text and as raw value.
        QCOMPARE(s[2].ValoreAttuale, TestoValore(29));
        QCOMPARE(s[2].GrezzoAttuale, std::optional<std::int32_t>(29));
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(b.c->TimeOutDati.isActive());
    }

    // The capture: every read first, then the minimum and each threshold
    // moved by as much; nothing written when a move leaves the byte.
    void memorTPS_data()
    {
        QTest::addColumn<int>("minimo");
        QTest::addColumn<int>("lettura");
        QTest::addColumn<QList<int>>("soglie");
        QTest::addColumn<bool>("mappa");
        QTest::addColumn<QList<QByteArray>>("scritture");
        // The new minimum 25 is 5 below the old 30, so each threshold drops by 5: 60 to 55 (37),
        // 70 to 65 (41), 200 to 195 (C3), 210 to 205 (CD). The addresses go 20, 22, 21, 23, the
        // same order as the reads.
        QTest::newRow("esempio") << 30 << 25 << QList<int>{60, 70, 200, 210} << false
                                 << QList<QByteArray>{"I018001" "19", "I020001" "37", "I022001" "41", "I021001" "C3",
                                                      "I023001" "CD"};
        QTest::newRow("minimo che sale") << 20 << 26 << QList<int>{40, 50, 100, 110} << false
                                         << QList<QByteArray>{"I018001" "1A", "I020001" "2E", "I022001" "38",
                                                              "I021001" "6A", "I023001" "74"};
        // A zero shift does not skip the writes: the same bytes are sent again and the capture
        // ends as usual.
        QTest::newRow("uguale") << 30 << 30 << QList<int>{60, 70, 200, 210} << false
                                << QList<QByteArray>{"I018001" "1E", "I020001" "3C", "I022001" "46", "I021001" "C8",
                                                     "I023001" "D2"};
        // With the map active three more thresholds are read and moved by the same -5: 80 to 75
        // (4B), 120 to 115 (73), 160 to 155 (9B).
        QTest::newRow("con la mappa") << 30 << 25 << QList<int>{60, 70, 200, 210, 80, 120, 160} << true
                                      << QList<QByteArray>{"I018001" "19", "I020001" "37", "I022001" "41",
                                                           "I021001" "C3", "I023001" "CD", "I320001" "4B",
                                                           "I321001" "73", "I322001" "9B"};
        // 250 + 10 is 260 and does not fit a byte. The other values would, but nothing is sent,
        // not even the minimum, so the thresholds cannot end up moved in part. The next row does
        // the same below zero, with 3 - 5.
        QTest::newRow("oltre 255") << 20 << 30 << QList<int>{60, 70, 250, 210} << false << QList<QByteArray>{};
        QTest::newRow("sotto 0") << 30 << 25 << QList<int>{3, 70, 200, 210} << false << QList<QByteArray>{};
    }
    void memorTPS()
    {
        QFETCH(int, minimo);
        QFETCH(int, lettura);
        QFETCH(QList<int>, soglie);
        QFETCH(bool, mappa);
        QFETCH(QList<QByteArray>, scritture);
        Banco b;
        Centralina(b, 1, false, 5, RZT);
        // This RAM value decides whether the three map thresholds take part in the capture, so it
        // must be set before AvvioMemorTPS.
        b.c->TabelleOn.Lambda[5].ValoreRAM = TestoValore(mappa ? 1 : 0);
        b.c->Imposta.SogliaGiriMinimo = 900;
        b.c->DatiAttuali[0].ValoreUC[0] = QStringLiteral("0900");
        ImpostaFalsa f;
        QVERIFY(b.c->AvvioMemorTPS(&f, lettura));
        // The old minimum is the first reply, ahead of the thresholds. Padding to two digits
        // matters for small values: 3 must travel as "03".
        b.Ricevo(Risposta('l', QByteArray::number(minimo, 16).rightJustified(2, '0').toUpper()));
        for (int s : soglie)
            b.Ricevo(Risposta('l', QByteArray::number(s, 16).rightJustified(2, '0').toUpper()));
        QList<QByteArray> letture{"L018001", "L020001", "L022001", "L021001", "L023001"};
        if (mappa)
            letture << "L320001" << "L321001" << "L322001";
        QCOMPARE(Scritte(b).mid(0, letture.size()), letture);
        for (int i = 0; i < scritture.size(); ++i)
            b.Ricevo(Risposta('i', "ok"));
        // Whatever follows the reads must be exactly the expected writes. All the reads have to be
        // in before the first write, because a threshold that cannot move must stop the whole
        // capture.
        QCOMPARE(Scritte(b).mid(letture.size()), scritture);
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(b.c->TimeOutDati.isActive());
        // The order differs with the outcome: a failure is reported before the window is enabled
        // again, a success enables the window first and then reports on the TPS line.
        if (scritture.isEmpty())
            QCOMPARE(f.eventi, (QStringList{"Segnalazione:T317", "Abilito:1"}));
        else
            QCOMPARE(f.eventi, (QStringList{"Abilito:1", "SegnalazioneTPS:T513"}));
    }

    // Refused before anything is sent: the engine above idle, no reading.
    void memorTPSRifiutato_data()
    {
        QTest::addColumn<QString>("giri");
        QTest::addColumn<int>("lettura");
        QTest::addColumn<bool>("avviato");
        QTest::addColumn<QStringList>("eventi");
        // The limit is inclusive: 900 rpm with a threshold of 900 starts the capture, 901 refuses
        // it with message 353.
        QTest::newRow("giri al minimo") << "0900" << 25 << true << QStringList{};
        QTest::newRow("giri sopra il minimo") << "0901" << 25 << false << QStringList{"Segnalazione:T353"};
        // A missing reading and one that does not fit a byte are refused without a message; the
        // beep is the sole sign. The -1 stands for no reading and becomes nullopt in the call.
        QTest::newRow("nessuna lettura") << "0850" << -1 << false << QStringList{};
        QTest::newRow("lettura oltre 255") << "0850" << 256 << false << QStringList{};
    }
    void memorTPSRifiutato()
    {
        QFETCH(QString, giri);
        QFETCH(int, lettura);
        QFETCH(bool, avviato);
        QFETCH(QStringList, eventi);
        Banco b;
        Centralina(b, 1, false, 5, RZT);
        b.c->Imposta.SogliaGiriMinimo = 900;
        b.c->DatiAttuali[0].ValoreUC[0] = giri;
        ImpostaFalsa f;
        const bool esito = b.c->AvvioMemorTPS(&f, lettura < 0 ? std::nullopt : std::optional<int>(lettura));
        QCOMPARE(esito, avviato);
        QCOMPARE(f.eventi, eventi);
        // A started capture has sent its first read and nothing else; a refused one leaves the
        // line untouched.
        QCOMPARE(b.linea.scritte.size(), avviato ? 1 : 0);
        QCOMPARE(b.beep, avviato ? 0 : 1);
    }

    // A write refused or timed out: 317 and the bytes already written.
    void memorTPSInterrotto_data()
    {
        QTest::addColumn<int>("riscontri");
        QTest::addColumn<bool>("timeOut");
        QTest::addColumn<QString>("messaggio");
        // The message lists the addresses already acknowledged, so whoever reads it knows which
        // bytes have changed. With none acknowledged the parentheses are left out too.
        QTest::newRow("rifiuto della seconda") << 1 << false << "T317 (18)";
        QTest::newRow("rifiuto della prima") << 0 << false << "T317";
        QTest::newRow("time-out dopo due") << 2 << true << "T317 (18, 20)";
    }
    void memorTPSInterrotto()
    {
        QFETCH(int, riscontri);
        QFETCH(bool, timeOut);
        QFETCH(QString, messaggio);
        Banco b;
        Centralina(b, 1, false, 5, RZT);
        // At 0 rpm the idle check lets the capture start, and with the map off five reads are
        // enough before the writes.
        b.c->DatiAttuali[0].ValoreUC[0] = QStringLiteral("0000");
        b.c->TabelleOn.Lambda[5].ValoreRAM = TestoValore(0);
        ImpostaFalsa f;
        b.c->AvvioMemorTPS(&f, 25);
        // The values of the "esempio" row above in hexadecimal: 30, 60, 70, 200, 210. Moving them
        // by -5 keeps them in range, so the writes do begin.
        for (const char* v : {"1E", "3C", "46", "C8", "D2"})
            b.Ricevo(Risposta('l', v));
        for (int i = 0; i < riscontri; ++i)
            b.Ricevo(Risposta('i', "ok"));
        if (timeOut)
            b.c->TimeOutComandi_Timer();
        else
            b.Ricevo(Risposta('i', "ko"));
        // Checked before first(), which must not be called on an empty list. On failure the events
        // of the line are printed to show where the exchange stopped.
        QVERIFY2(!f.eventi.isEmpty(), qPrintable(b.linea.eventi.join(u'|')));
        QCOMPARE(f.eventi.first(), "Segnalazione:" + messaggio);
        // Five reads, the acknowledged writes and the one that failed; nothing is sent after it.
        QCOMPARE(b.linea.scritte.size(), 5 + riscontri + 1);
        QCOMPARE(b.c->StatoComandi, StatoLibero);
    }
};

// A core application without a GUI is enough: the window is a fake, but the time-out timers need
// the event dispatcher that the application provides. The moc include serves the Q_OBJECT class
// defined in this source.
QTEST_GUILESS_MAIN(TestImposta)
#include "test_imposta.moc"
