// The simulated ECU over a real pseudo-terminal, on a manual clock.
#include "Banco.h"

#include <ecusim/CelleRam.h>
#include <ecusim/Immagini.h>
#include <ecusim/Motore.h>

#include <QtTest>

using namespace ecusim;

namespace {

// Builds a whole frame from its body, so expected values can be written as readable bodies and
// still be compared byte for byte with what was sent.
QByteArray T(const QByteArray& corpo)
{
    return trame::Incornicio(corpo);
}

// Upper case matters: replies are compared byte for byte and the simulator answers in upper-case
// hex, so the byte 0xAB must become "AB", not "ab".
QByteArray esa(const QByteArray& byte)
{
    return byte.toHex().toUpper();
}

}  // namespace

// Each test builds its own Banco, so memory, faults and log start afresh. The simulator's clock
// moves only in avanzo(), which makes the logged times exact, while the bytes cross a real
// pseudo-terminal in real time. That is why checks on the log are immediate, and checks on what
// the PC received use the QTRY macros.
class TestCentralina : public QObject {
    Q_OBJECT

private slots:
    // Held in a zone, the live frames carry it; free, the cycle moves on.
    void zonaTenuta()
    {
        Banco b;
        QVERIFY(b.pronto());
        b.c.ImpostoZona('4');
        b.avanzo(2000);
        const auto vive = b.inviate('D');
        QVERIFY(vive.size() >= 10);
        // Offset 21 counts from the STX at 0 and the letter at 1.
        for (const ecusim::Voce& v : vive)
            QCOMPARE(v.dati.at(21), '4');
        b.c.ImpostoZona('2');
        b.avanzo(500);
        QCOMPARE(b.inviate('D').last().dati.at(21), '2');
        // This is the number 0, not the digit '0': it ends the hold instead of naming a zone.
        b.c.ImpostoZona(0);
        b.avanzo(40000);
        QStringList zone;
        // The list covers every live frame since the start, so the held '4' and '2' are already in
        // it. More than two distinct values therefore means the free cycle reached at least one
        // zone that was never set by hand.
        for (const ecusim::Voce& v : b.inviate('D'))
            zone << QString(QChar(v.dati.at(21)));
        zone.removeDuplicates();
        QVERIFY(zone.size() > 2);
    }
    // A frame sent on request goes out whole, blanks and all; one that
    // would break the framing does not.
    void invioTrama()
    {
        Banco b;
        QVERIFY(b.pronto());
        QVERIFY(b.c.InvioTrama("T1  021 232 N00"));
        // An ETX inside the body would end the frame early for the receiver, so the call must
        // refuse it.
        QVERIFY(!b.c.InvioTrama(QByteArray("T1\x03", 3)));
        QVERIFY(!b.c.InvioTrama(QByteArray()));
        const auto t = b.inviate('T');
        // One entry only: the refused body, which also begins with T, left no trace in the log.
        QCOMPARE(t.size(), 1);
        QCOMPARE(t.first().dati, trame::Incornicio("T1  021 232 N00"));
    }
    void risposte_data()
    {
        // The expected replies are computed from the sample image, so these rows hold only while a
        // new Centralina starts from that same image.
        const QByteArray ee = ImmagineCampione(Genere{});
        const QByteArray ram = RamDaEEPROM(ee, 0);
        QTest::addColumn<QByteArray>("richiesta");
        QTest::addColumn<QByteArray>("risposta");  // empty: no reply
        // A request is a letter, a three-digit decimal address and a three-digit decimal count:
        // L496016 asks for 16 bytes from 496, which ends exactly on 511, the last EEPROM byte.
        QTest::newRow("L primo blocco") << QByteArray("L000016") << "l" + esa(ee.left(16));
        QTest::newRow("L ultimo blocco") << QByteArray("L496016") << "l" + esa(ee.mid(496, 16));
        QTest::newRow("L anomalie") << QByteArray("L240005") << QByteArray("lFFFFFFFFFF");
        QTest::newRow("L ultimo byte") << QByteArray("L511001") << "l" + esa(ee.mid(511, 1));
        QTest::newRow("R vista RAM") << QByteArray("R064016") << "r" + esa(ram.mid(64, 16));
        QTest::newRow("R minimo in RAM") << QByteArray("R087002") << QByteArray("r0384");
        QTest::newRow("I") << QByteArray("I240005FFFFFFFFFF") << QByteArray("iok");
        // Lower-case hex digits are accepted in data coming from the PC, although replies use
        // upper case.
        QTest::newRow("I minuscole") << QByteArray("I100002abcd") << QByteArray("iok");
        QTest::newRow("W") << QByteArray("W100002ABCD") << QByteArray("wok");
        // From here on the requests are invalid and must be met with silence, not with an error
        // reply. Here 511 + 2 = 513 goes one past the 512 bytes; the next row is one over the
        // largest block of 16.
        QTest::newRow("L oltre la fine") << QByteArray("L511002") << QByteArray();
        QTest::newRow("L 17 byte") << QByteArray("L000017") << QByteArray();
        QTest::newRow("L zero byte") << QByteArray("L000000") << QByteArray();
        QTest::newRow("L campo corto") << QByteArray("L00016") << QByteArray();
        QTest::newRow("L non numerico") << QByteArray("L0A0016") << QByteArray();
        // The data must be exactly two hex digits per byte counted: two bytes need four digits, so
        // "AB" is too short, and in the next row "ABCD" is too long for one byte.
        QTest::newRow("I dati corti") << QByteArray("I000002AB") << QByteArray();
        QTest::newRow("I dati lunghi") << QByteArray("I000001ABCD") << QByteArray();
        QTest::newRow("I non esadecimale") << QByteArray("I000001ZZ") << QByteArray();
        QTest::newRow("W oltre la RAM") << QByteArray("W999002ABCD") << QByteArray();
        QTest::newRow("lettera ignota") << QByteArray("X000001") << QByteArray();
        QTest::newRow("P senza I") << QByteArray("PX") << QByteArray();
    }
    void risposte()
    {
        QFETCH(QByteArray, richiesta);
        QFETCH(QByteArray, risposta);
        Banco b;
        QVERIFY2(b.pronto(), qPrintable(b.errore));
        // Both memories are copied before the request, so an ignored one can be shown to have
        // changed neither.
        const QByteArray eePrima = b.c.Eeprom();
        const QByteArray ramPrima = b.c.Ram();
        QVERIFY(b.chiedo(richiesta));
        if (risposta.isEmpty()) {
            // No waiting is needed here: chiedo() returns once the simulator has read the whole
            // request, and a normal reply is logged without the clock moving.
            QVERIFY(b.risposteInviate().isEmpty());
            QCOMPARE(b.c.Eeprom(), eePrima);
            QCOMPARE(b.c.Ram(), ramPrima);
        } else {
            QCOMPARE(b.risposteInviate(), QList<QByteArray>{T(risposta)});
            QTRY_COMPARE(b.pc->risposte(), QList<QByteArray>{T(risposta)});
        }
    }

    void scritturaPoiLettura()
    {
        Banco b;
        QVERIFY(b.pronto());
        QVERIFY(b.chiedo("I291010" + esa("AB123CD   ")));
        QVERIFY(b.chiedo("L291010"));
        QVERIFY(b.chiedo("W600003010203"));
        // Reads one byte either side of the three just written at 600 to 602; the zeros around
        // 010203 in the reply show that the write did not spill over.
        QVERIFY(b.chiedo("R599005"));
        const QList<QByteArray> attese = {T("iok"), T("l" + esa("AB123CD   ")), T("wok"), T("r0001020300")};
        QTRY_COMPARE(b.pc->risposte(), attese);
        QCOMPARE(b.c.Eeprom().mid(291, 10), QByteArray("AB123CD   "));
        QCOMPARE(b.c.Ram().mid(600, 3), QByteArray("\x01\x02\x03", 3));
    }

    void flussoDati()
    {
        Banco b;
        QVERIFY(b.pronto());
        b.avanzo(25000);
        const QList<Voce> dati = b.inviate('D');
        // The first frame leaves on the first 10 ms step and the rest follow every 100 ms: 10, 110
        // and so on up to 24910 makes 250.
        QCOMPARE(dati.size(), 250);
        bool ricco = false, magro = false, pieno = false, taglio = false;
        for (int i = 0; i < dati.size(); ++i) {
            const QByteArray& t = dati[i].dati;
            // STX, the letter, 27 digits and ETX: 1 + 1 + 27 + 1 = 30. The digits are what mid(2,
            // 27) picks out below.
            QCOMPARE(t.size(), 30);
            QCOMPARE(t.front(), trame::STX);
            QCOMPARE(t.back(), trame::ETX);
            QVERIFY2(soloCifre(t.mid(2, 27)), t.constData());
            if (i > 0)
                QCOMPARE(dati[i].ms - dati[i - 1].ms, 100);
            // The four flags add up over the whole run, because no single frame can show all these
            // states. For pieno both digits must match in the same frame.
            ricco = ricco || t[24] == '1';
            magro = magro || t[24] == '0';
            pieno = pieno || (t[21] == '2' && t[22] == '1');  // full load, pumping
            taglio = taglio || t[21] == '1';
        }
        // Fails if the 25 s run misses any of the states, so a longer or reordered engine cycle
        // may need a longer run here.
        QVERIFY(ricco && magro && pieno && taglio);
        // The rpm field moves over the cycle and the PC gets the same frames.
        QVERIFY(dati.first().dati.mid(2, 4) != dati[150].dati.mid(2, 4));
        QTRY_COMPARE(b.pc->trame().size(), 250);
        QCOMPARE(b.pc->trame().last(), dati.last().dati);
    }

    void pausaDuranteScambio()
    {
        Banco b;
        QVERIFY(b.pronto());
        b.avanzo(1000);
        // A block read as the PC runs it: a request, the reply at once, the
        // next request up to 200 ms later.
        const qint64 inizio = b.ms;
        for (int i = 0; i < 5; ++i) {
            // The mid(1, 7) keeps the letter and the six digits and drops the framing, because
            // chiedo() adds its own; the first body is "L000016".
            QVERIFY(b.chiedo(trame::Lettura('L', 16 * i, 16).mid(1, 7)));
            b.avanzo(200);
        }
        // The loop moves the clock on 200 ms after its last request. With requests at 1000, 1200,
        // 1400, 1600 and 1800, the clock now reads 2000 and the last request was at 1800.
        const qint64 ultimo = b.ms - 200;
        b.avanzo(1000);
        qint64 ripresa = -1;
        for (const Voce& v : b.inviate('D')) {
            // Each request must restart the pause: a live frame is allowed up to the first
            // request, or once the full pause has run from the last one, but not in the 200 ms
            // gaps between.
            QVERIFY2(v.ms <= inizio || v.ms >= ultimo + Centralina::PausaScambio,
                     qPrintable(QString::number(v.ms)));
            if (v.ms > inizio && ripresa < 0)
                ripresa = v.ms;
        }
        // The stream must also come back promptly, within one frame interval after the pause. If
        // no frame followed, ripresa stays -1 and the check fails.
        QVERIFY(ripresa > 0 && ripresa <= ultimo + Centralina::PausaScambio + Centralina::IntervalloDati);
        QCOMPARE(b.risposteInviate().size(), 5);
    }

    void guastiDiRisposta_data()
    {
        QTest::addColumn<QString>("guasto");
        QTest::addColumn<QByteArray>("richiesta");
        QTest::addColumn<QByteArray>("risposta");
        QTest::addColumn<bool>("fatto");  // the ECU did the write or started the download
        // The AA written differs from the FF held at 240, so a write that was carried out shows up
        // as a change. A row whose data equalled the old contents could not tell the two cases
        // apart.
        QTest::newRow("non ok I") << "not-ok" << QByteArray("I240001AA") << QByteArray("iko") << false;
        QTest::newRow("non ok W") << "not-ok" << QByteArray("W100001FF") << QByteArray("wko") << false;
        QTest::newRow("non ok L") << "not-ok" << QByteArray("L000002") << QByteArray("lko") << false;
        QTest::newRow("non ok PI") << "not-ok" << QByteArray("PI") << QByteArray("pe1") << false;
        // The full reply would be "lFFFFFFFF"; the fault sends only half of the digits. Reads have
        // fatto false because they change nothing even when served.
        QTest::newRow("corta L") << "short" << QByteArray("L240004") << QByteArray("lFFFF") << false;
        QTest::newRow("corta I") << "short" << QByteArray("I240001AA") << QByteArray("io") << true;
        QTest::newRow("alterata L") << "garbled" << QByteArray("L000002") << QByteArray("l?0?0") << false;
        QTest::newRow("alterata W") << "garbled" << QByteArray("W100001FF") << QByteArray("w?k") << true;
        QTest::newRow("lettera sbagliata L") << "wrong-letter" << QByteArray("L240002") << QByteArray("wFFFF") << false;
        QTest::newRow("lettera sbagliata W") << "wrong-letter" << QByteArray("W100001FF") << QByteArray("lok") << true;
        QTest::newRow("nessuna I") << "no-reply" << QByteArray("I240001AA") << QByteArray() << true;
        QTest::newRow("nessuna PI") << "no-reply" << QByteArray("PI") << QByteArray() << true;
    }
    void guastiDiRisposta()
    {
        QFETCH(QString, guasto);
        QFETCH(QByteArray, richiesta);
        QFETCH(QByteArray, risposta);
        QFETCH(bool, fatto);
        Banco b;
        QVERIFY(b.pronto());
        const QByteArray eePrima = b.c.Eeprom();
        const QByteArray ramPrima = b.c.Ram();
        QVERIFY(b.c.ImpostoGuasto(*GuastoDaNome(guasto), true));
        QVERIFY(b.chiedo(richiesta));
        // An empty expected reply means no frame at all, hence the empty list rather than a frame
        // with an empty body.
        QCOMPARE(b.risposteInviate(), risposta.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{T(risposta)});
        // A refusal leaves everything as it was; a reply lost or damaged on
        // the line does not undo what the ECU did.
        const bool cambiato = b.c.Eeprom() != eePrima || b.c.Ram() != ramPrima || b.c.DownloadInCorso();
        // Either memory or the download state may show the effect, so one flag serves the I, W and
        // PI rows alike.
        QCOMPARE(cambiato, fatto);
        // Switched off, the next request gets its normal reply.
        QVERIFY(b.c.ImpostoGuasto(*GuastoDaNome(guasto), false));
        // In the row where PI got no reply, the download did start. The line then carries raw
        // records, so a W request would not be read as a frame and the last check cannot be made.
        if (b.c.DownloadInCorso())
            return;
        QVERIFY(b.chiedo("W100001FF"));
        QCOMPARE(b.risposteInviate().last(), T("wok"));
    }

    void guastoDopoEPerQuante()
    {
        Banco b;
        QVERIFY(b.pronto());
        // The third and fourth requests get no reply, the others do.
        QVERIFY(b.c.ImpostoGuasto(Guasto::NessunaRisposta, true, 2, 2));
        // Six reads, numbered 0 to 5: the first 2 pass, the next 2 (numbers 2 and 3) are left
        // unanswered, and the last 2 are answered again.
        for (int i = 0; i < 6; ++i)
            QVERIFY(b.chiedo(trame::Lettura('L', 16 * i, 1).mid(1, 7)));
        QList<QByteArray> attese;
        for (int i : {0, 1, 4, 5})
            attese << T("l" + esa(b.c.Eeprom().mid(16 * i, 1)));
        QCOMPARE(b.risposteInviate(), attese);
        // The fault goes off by itself once its count is used up.
        QVERIFY(!b.c.guasti().Attivo(Guasto::NessunaRisposta));
    }

    void rispostaTardiva()
    {
        Banco b;
        QVERIFY(b.pronto());
        QVERIFY(b.c.ImpostoGuasto(Guasto::Tardiva, true, 0, 1));
        QVERIFY(b.chiedo("I240001AA"));
        // The clock has not moved since the request, because chiedo() waits in real time only, so
        // this is the exact moment the request was taken.
        const qint64 richiesta = b.ms;
        b.avanzo(5000);  // the PC's time-out runs out
        QVERIFY(b.risposteInviate().isEmpty());
        QVERIFY(!b.inviate('D').isEmpty());  // the stream goes on meanwhile
        b.avanzo(1000);
        const QList<Voce> tardive = b.inviate('i');
        QCOMPARE(tardive.size(), 1);
        QCOMPARE(tardive[0].dati, T("iok"));
        // The delay is checked exactly. Together with the two waits, it must be more than 5000 ms
        // and at most 6000 ms for this test to hold.
        QCOMPARE(tardive[0].ms, richiesta + Centralina::RitardoTardivo);
        // The write itself was done when it was asked.
        QCOMPARE(quint8(b.c.Eeprom()[240]), quint8(0xAA));
    }

    void sporcoTraTrame()
    {
        Banco b;
        QVERIFY(b.pronto());
        QVERIFY(b.c.ImpostoGuasto(Guasto::Sporco, true));
        b.avanzo(800);
        QVERIFY(b.chiedo("L000004"));
        b.avanzo(800);
        QVERIFY(b.c.registro().filtro(Voce::SporcoInviato).size() >= 6);
        QList<QByteArray> inviate;
        // Garbage is logged under its own kind, so inviate() gives just the real frames to compare
        // with what the PC cut out.
        for (const Voce& v : b.inviate())
            inviate << v.dati;
        // The PC's cutter still gets every frame whole, and the garbage really
        // was on the line.
        QTRY_COMPARE(b.pc->trame(), inviate);
        // More raw bytes than the frames add up to means that something else travelled between
        // them.
        QVERIFY(b.pc->grezzo().size() > inviate.join().size());
    }

    void flussoFermo()
    {
        Banco b;
        QVERIFY(b.pronto());
        QVERIFY(b.c.ImpostoGuasto(Guasto::FlussoFermo, true));
        b.avanzo(1000);
        QVERIFY(b.inviate('D').isEmpty());
        QVERIFY(b.chiedo("L000001"));
        QCOMPARE(b.risposteInviate().size(), 1);  // replies still come
        QVERIFY(b.c.ImpostoGuasto(Guasto::FlussoFermo, false));
        b.avanzo(1000);
        // Ten frames would fit in a second, but the request just served also holds the stream back
        // for a while, so the bound is lower.
        QVERIFY(b.inviate('D').size() >= 6);
    }

    void lineaChiusaERiaperta()
    {
        QTemporaryDir dir;
        Banco b;
        QVERIFY(b.pronto());
        const QString com1 = dir.filePath("COM1");
        QVERIFY(b.c.Collego(com1, &b.errore));
        QCOMPARE(QFileInfo(com1).symLinkTarget(), b.c.linea().slave());

        QVERIFY(b.c.ImpostoGuasto(Guasto::LineaChiusa, true));
        QVERIFY(!b.c.linea().aperta());
        QTRY_VERIFY(b.pc->chiusa());
        b.avanzo(500);  // nothing is sent on a closed line
        // The clock stood at 0 until the line was closed, so no earlier frame can be in the log
        // and it must be entirely empty.
        QVERIFY(b.inviate().isEmpty());

        QVERIFY(b.c.ImpostoGuasto(Guasto::LineaChiusa, false, 0, -1, &b.errore));
        QVERIFY(b.c.linea().aperta());
        // Reopening may give another pseudo-terminal, so the link has to point to the present one.
        QCOMPARE(QFileInfo(com1).symLinkTarget(), b.c.linea().slave());
        // The PC's old descriptor belongs to the line that hung up; a program must open COM1
        // again, as done here through the link.
        LatoPC nuovo(com1);
        QVERIFY(nuovo.valido());
        b.avanzo(300);
        QTRY_VERIFY(!nuovo.trame().isEmpty());
    }

    void collegamentoProtetto()
    {
        QTemporaryDir dir;
        Banco b;
        QVERIFY(b.pronto());
        // A program folder's own COM1 (a link to an adapter, a file) is left alone.
        const QString adattatore = dir.filePath("COM1");
        QVERIFY(QFile::link(dir.filePath("finto_ttyUSB0"), adattatore));
        // The link's target has to exist: a link pointing to nothing is treated as a leftover and
        // replaced, as COM3 shows below.
        QFile(dir.filePath("finto_ttyUSB0")).open(QIODevice::WriteOnly);
        QVERIFY(!b.c.Collego(adattatore, &b.errore));
        QCOMPARE(QFileInfo(adattatore).symLinkTarget(), dir.filePath("finto_ttyUSB0"));
        QFile file(dir.filePath("COM2"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(!b.c.Collego(dir.filePath("COM2"), &b.errore));
        // A link left by an earlier run (its pseudo-terminal gone) is replaced.
        QVERIFY(QFile::link("/dev/pts/999999", dir.filePath("COM3")));
        QVERIFY2(b.c.Collego(dir.filePath("COM3"), &b.errore), qPrintable(b.errore));
        QCOMPARE(QFileInfo(dir.filePath("COM3")).symLinkTarget(), b.c.linea().slave());
    }

    void collegamentoTolto()
    {
        QTemporaryDir dir;
        const QString com1 = dir.filePath("COM1");
        {
            // The inner scope destroys the simulator before the last check: its destruction is
            // what must remove the link.
            Centralina c;
            QString errore;
            QVERIFY(c.AproPseudoTerminale(&errore));
            QVERIFY(c.Collego(com1, &errore));
            QVERIFY(QFileInfo(com1).isSymLink());
        }
        QVERIFY(!QFileInfo(com1).isSymLink());
    }

    void taratura_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("tipi");  // "T" type digits in order of appearance
        // A step may send many "T" frames of the same type, which count once. So this run goes
        // through steps 1, 2, 3 and 4, and the closing "T0" gives the final 0.
        QTest::newRow("prima acquisizione") << "first" << QByteArray("12340");
        QTest::newRow("solo TPS") << "tps" << QByteArray("10");
        QTest::newRow("manuale") << "manual" << QByteArray("50");
    }
    void taratura()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, tipi);
        // Lengths of "T" and "V" frames by type, STX and ETX included.
        const QHash<char, int> lunghezzaT = {{'1', 15}, {'2', 10}, {'3', 19}, {'4', 17}, {'5', 19}, {'0', 4}};
        // For example "V10212320" has 9 characters, and 11 with STX and ETX. An unknown type looks
        // up as 0, so it fails the length check.
        const QHash<char, int> lunghezzaV = {{'1', 11}, {'2', 10}, {'3', 12}, {'4', 7}, {'5', 23}};
        Banco b;
        QVERIFY(b.pronto());
        b.avanzo(500);
        QVERIFY(b.c.AvvioTaratura(*TaraturaDaNome(nome)));
        QVERIFY(!b.c.AvvioTaratura(Taratura::Giri));  // one run at a time
        const qint64 inizio = b.ms;
        // The 60 s of simulated time is a limit, so a run that does not end fails the next check
        // instead of looping for ever.
        while (b.c.TaraturaInCorso() && b.ms < inizio + 60000)
            b.avanzo(100);
        QVERIFY(!b.c.TaraturaInCorso());
        b.avanzo(1000);
        // The last "T" frame marks the end of the run; the check on calibrazione.last() below
        // confirms that it is "T0".
        const qint64 fine = b.inviate('T').last().ms;

        QByteArray visti;
        QList<QByteArray> calibrazione;
        for (const Voce& v : b.inviate()) {
            const char l = v.lettera();
            if (l == 'D') {
                QVERIFY2(v.ms < inizio || v.ms > fine, "a live frame while calibrating");
                continue;
            }
            calibrazione << v.dati;
            const char tipo = v.dati[2];
            if (l == 'T') {
                QCOMPARE(v.dati.size(), lunghezzaT.value(tipo));
                // Adds a type only when it differs from the last one seen: frames of types 1, 1,
                // 2, 2 give "12".
                if (!visti.endsWith(tipo))
                    visti += tipo;
            } else {
                QCOMPARE(l, 'V');
                QCOMPARE(v.dati.size(), lunghezzaV.value(tipo));
                QVERIFY(visti.endsWith(tipo));  // the result closes its own step
            }
        }
        QCOMPARE(visti, tipi);
        QCOMPARE(calibrazione.last(), T("T0"));
        QVERIFY(!b.inviate('D').isEmpty() && b.inviate('D').last().ms > fine);  // the stream is back
        // The PC's side leaves out live frames too, so both lists hold the calibration frames in
        // the order sent.
        QTRY_COMPARE(b.pc->risposte(), calibrazione);
    }

    void risultatiPrimaAcquisizione()
    {
        Banco b;
        QVERIFY(b.pronto());
        QVERIFY(b.c.AvvioTaratura(Taratura::PrimaAcquisizione));
        while (b.c.TaraturaInCorso())
            b.avanzo(100);
        const QByteArray& ee = b.c.Eeprom();
        QCOMPARE(quint8(ee[18]), quint8(21));   // TPS minimum and maximum
        QCOMPARE(quint8(ee[19]), quint8(232));
        QCOMPARE(quint8(ee[34]), quint8(12));   // lambda minimum and maximum
        QCOMPARE(quint8(ee[35]), quint8(198));
        QCOMPARE(quint8(ee[4]), quint8(38));    // stepper reset
        // Two bytes, high one first: 0x0352 = 3 * 256 + 82 = 850.
        QCOMPARE(ee.mid(50, 2), QByteArray("\x03\x52", 2));  // idle rpm 850
        // The "V" frames carried what was stored.
        QCOMPARE(b.inviate('V').first().dati, T("V10212320"));
        // Third "V" frame, from step 3: after the type come 012 and 198, the decimal values stored
        // at 34 and 35. The index relies on one "V" frame for each step before it.
        QCOMPARE(b.inviate('V').at(2).dati, T("V301219810"));
    }

    void download()
    {
        Banco b;
        QVERIFY(b.pronto());
        b.avanzo(300);
        QVERIFY(b.chiedo("PI"));
        QCOMPARE(b.risposteInviate(), QList<QByteArray>{T("pe0")});
        QVERIFY(b.c.DownloadInCorso());
        // Four records carry every byte value 0x00 to 0xFF (STX, ETX and the
        // bytes above 0x7F among them); each arrives in two pieces.
        QList<QByteArray> record;
        for (int r = 0; r < 4; ++r) {
            QByteArray rec;
            // A record is 66 bytes: a two-byte address, high byte first, then 64 data bytes. The
            // addresses run 0x8000, 0x8040, 0x8080 and 0x80C0.
            const int indirizzo = 0x8000 + 64 * r;
            rec += char(indirizzo >> 8);
            rec += char(indirizzo & 0xFF);
            for (int i = 0; i < 64; ++i)
                rec += char(64 * r + i);
            record << rec;
            QVERIFY(b.scrivo(rec.left(30)));
            b.avanzo(50);
            // Thirty bytes are not a whole record, so the count must not grow: one "pe0" for PI
            // plus one for each of the r records already complete.
            QCOMPARE(b.risposteInviate().size(), r + 1);
            QVERIFY(b.scrivo(rec.mid(30)));
            QCOMPARE(b.risposteInviate().size(), r + 2);  // one "pe0" per whole record
            b.avanzo(150);
        }
        QCOMPARE(b.c.RecordRicevuti(), record);
        QCOMPARE(b.risposteInviate(), QList<QByteArray>(5, T("pe0")));
        // The four records took 4 * 200 = 800 ms, so a last live frame more than 600 ms old lies
        // before the transfer began.
        QVERIFY(b.inviate('D').last().ms < b.ms - 600);  // no live frame during the download

        // The PC sends no end: the download ends when the line falls silent.
        b.avanzo(Centralina::SilenzioFineDownload + 500);
        QVERIFY(!b.c.DownloadInCorso());
        QVERIFY(b.inviate('D').last().ms > b.ms - 500);
        // Ending the download must not clear the records: they remain readable afterwards.
        QCOMPARE(b.c.RecordRicevuti(), record);
        QTRY_COMPARE(b.pc->risposte(), QList<QByteArray>(5, T("pe0")));
    }

    void downloadInterrotto()
    {
        Banco b;
        QVERIFY(b.pronto());
        QVERIFY(b.chiedo("PI"));
        // Only 40 of a record's 66 bytes arrive, so the silence has to end the download with a
        // record still open, and that piece must not be counted.
        QVERIFY(b.scrivo(QByteArray(40, char(0xAA))));
        b.avanzo(Centralina::SilenzioFineDownload + 100);
        QVERIFY(!b.c.DownloadInCorso());
        QVERIFY(b.c.RecordRicevuti().isEmpty());
        // Frames are frames again.
        QVERIFY(b.chiedo("L000001"));
        QCOMPARE(b.risposteInviate().last(), T("l00"));
    }

    void impostazioniLinea_data()
    {
        QTest::addColumn<int>("velocita");
        QTest::addColumn<int>("cflag");
        QTest::addColumn<QString>("testo");
        // A pseudo-terminal always keeps 8 data bits and no parity: only the
        // speed and the stop bits of what the PC sets can be seen.
        QTest::newRow("38400,N,8,1") << int(B38400) << int(CS8) << "38400,N,8,1";
        QTest::newRow("19200, 2 stop") << int(B19200) << int(CS8 | CSTOPB) << "19200,N,8,2";
        // The PC asks for 7 data bits and odd parity; the pseudo-terminal drops both, so the
        // report shows N and 8 and only the speed comes through.
        QTest::newRow("parita' persa") << int(B4800) << int(CS7 | PARENB | PARODD) << "4800,N,8,1";
    }
    void impostazioniLinea()
    {
        QFETCH(int, velocita);
        QFETCH(int, cflag);
        QFETCH(QString, testo);
        Banco b;
        QVERIFY(b.pronto());
        // What the PC sets on its side is what the simulator reports and logs.
        termios t{};
        // Starts from the present settings so the raw mode set by LatoPC is kept; only the size,
        // parity, stop bits and speed are replaced.
        tcgetattr(b.pc->fd(), &t);
        t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
        t.c_cflag |= tcflag_t(cflag);
        cfsetispeed(&t, speed_t(velocita));
        cfsetospeed(&t, speed_t(velocita));
        QVERIFY(tcsetattr(b.pc->fd(), TCSANOW, &t) == 0);
        // One step of the clock gives the simulator the chance to notice the new settings and log
        // them.
        b.avanzo(10);
        QCOMPARE(b.c.ImpostazioniLinea(), testo);
        QVERIFY(b.c.registro().filtro(Voce::Evento).last().dati.endsWith(testo.toLatin1()));
    }

    void registro()
    {
        Banco b;
        QVERIFY(b.pronto());
        b.avanzo(120);
        QVERIFY(b.chiedo("L000001"));
        const QList<Voce> ricevute = b.ricevute();
        QCOMPARE(ricevute.size(), 1);
        // The request bears the simulated time at which it was read, and the reply below has the
        // same 0.120, since the clock stands still during the exchange.
        QCOMPARE(ricevute[0].ms, 120);
        QCOMPARE(ricevute[0].testo(), QString("     0.120  RX  <STX>L000001<ETX>"));
        const QList<Voce> inviate = b.inviate();
        QCOMPARE(inviate.size(), 3);  // two live frames, then the reply
        QCOMPARE(inviate[0].ms, 10);
        QCOMPARE(inviate[1].ms, 110);  // every 100 ms from the first step
        QCOMPARE(inviate[2].testo(), QString("     0.120  TX  <STX>l00<ETX>"));
    }

    // Requests reaching the ECU whole, in pieces, broken or among stray bytes:
    // the simulator cuts them with its own code.
    void richiesteSulLinea_data()
    {
        QTest::addColumn<QList<QByteArray>>("scritture");
        QTest::addColumn<QList<QByteArray>>("risposte");
        // The bytes the simulator must log as discarded, all joined together; replies are given as
        // bodies without framing.
        QTest::addColumn<QByteArray>("scarto");

        // A new Centralina holds the starting image without any line being opened, so the expected
        // byte can be taken from it.
        const QByteArray ee = Centralina().Eeprom();
        const QByteArray l0 = "l" + esa(ee.left(1));
        const QByteArray stx(1, '\x02');
        const QByteArray etx(1, '\x03');
        using L = QList<QByteArray>;
        QTest::newRow("intera") << L{T("L000001")} << L{l0} << QByteArray();
        QTest::newRow("byte spuri prima") << L{"\xFF\r\n" + T("L000001")} << L{l0} << QByteArray("\xFF\r\n");
        QTest::newRow("ETX solitario prima") << L{etx + T("L000001")} << L{l0} << etx;
        // A second STX before any ETX starts a new frame: the unfinished piece is discarded, its
        // own STX included, and the new request is answered normally.
        QTest::newRow("interrotta da una nuova") << L{stx + "L00" + T("L000001")} << L{l0} << stx + "L00";
        QTest::newRow("in due pezzi") << L{stx + "L000", "001" + etx} << L{l0} << QByteArray();
        QTest::newRow("due in una scrittura") << L{T("L000001") + T("R087002")} << L{l0, "r0384"} << QByteArray();
        QTest::newRow("trama vuota") << L{stx + etx} << L{} << QByteArray();
        // An unfinished frame is kept waiting for the rest, so it gives neither a reply nor
        // discarded bytes.
        QTest::newRow("ETX non ancora arrivato") << L{stx + "L000001"} << L{} << QByteArray();
    }
    void richiesteSulLinea()
    {
        QFETCH(QList<QByteArray>, scritture);
        QFETCH(QList<QByteArray>, risposte);
        QFETCH(QByteArray, scarto);
        Banco b;
        QVERIFY2(b.pronto(), qPrintable(b.errore));
        // Each scrivo() waits until its bytes have been read before the next begins, so the pieces
        // of a split frame reach the simulator in separate reads.
        for (const QByteArray& s : scritture)
            QVERIFY(b.scrivo(s));
        QList<QByteArray> attese;
        for (const QByteArray& r : risposte)
            attese << T(r);
        QCOMPARE(b.risposteInviate(), attese);
        QTRY_COMPARE(b.pc->risposte(), attese);
        QByteArray scartati;
        // Discarded bytes may be spread over several log entries, so they are joined before
        // comparing.
        for (const Voce& v : b.c.registro().filtro(Voce::ScartoRicevuto))
            scartati += v.dati;
        QCOMPARE(scartati, scarto);
    }

private:
    // Checks for ASCII digits only, so blanks and signs fail; an empty array passes, which is why
    // the caller checks the frame's length first.
    static bool soloCifre(const QByteArray& t)
    {
        for (const char c : t)
            if (c < '0' || c > '9')
                return false;
        return true;
    }
};

QTEST_GUILESS_MAIN(TestCentralina)
#include "test_ecusim_centralina.moc"
