// The command exchange: the sender's steps, the reply check by letter and
// length, the discarding of stale input before every frame, the next frame,
// the next block, the end and the abort, the reply time-out row by row, and
// the watchdog with the link reset.
#include "Falsi.h"

#include <QtTest>

namespace {
const QByteArray STX(1, '\x02');
const QByteArray ETX(1, '\x03');
// The tests register their own branches for this state, so what a reply sets off is decided by the
// test and not by a real window.
constexpr int StatoSonda = 999;

// An owner window of the kind named, with its recorder.
struct Finestra {
    // Only p owns the window. f and e point into the same object through its other bases, so after
    // p.reset() they dangle and must not be used.
    std::unique_ptr<Proprietario> p;
    FinestraScambio* f = nullptr;
    ConEventi* e = nullptr;
};
// f and e are taken while t still has the concrete type, because p keeps only the Proprietario
// base. Moving the unique_ptr does not move the object, so both pointers stay valid in the result.
template <class T>
Finestra Creo()
{
    auto t = std::make_unique<T>();
    Finestra r;
    r.f = t.get();
    r.e = t.get();
    r.p = std::move(t);
    return r;
}
// A name not listed here gives a Finestra with three null pointers. timeOut dereferences e, so a
// new row there needs its window type added here first.
Finestra CreoFinestra(const QString& tipo)
{
    if (tipo == "MessaP") return Creo<MessaPFalsa>();
    if (tipo == "Imposta") return Creo<ImpostaFalsa>();
    if (tipo == "InMetano") return Creo<InMetanoFalsa>();
    if (tipo == "Vista") return Creo<VistaFalsa>();
    if (tipo == "ModDati") return Creo<ModDatiFalsa>();
    if (tipo == "InEEPROM") return Creo<InEEPROMFalsa>();
    if (tipo == "Anomalie") return Creo<AnomalieFalsa>();
    if (tipo == "Infile") return Creo<InfileFalsa>();
    if (tipo == "Programma") return Creo<ProgrammaFalsa>();
    if (tipo == "Ident") return Creo<IdentFalsa>();
    if (tipo == "AutoTarOff") return Creo<AutoTarOffFalsa>();
    if (tipo == "ManTarOff") return Creo<ManTarOffFalsa>();
    if (tipo == "ProgFlash") return Creo<ProgFlashFalsa>();
    return {};
}
}  // namespace

// Each test builds its own Banco and connects it, so no link state passes from one test to the
// next. TimeOutComandi is the reply timer and TimeOutDati the watchdog. The tests fire them by
// calling their slots directly, so no test waits for real time to pass.
class TestScambio : public QObject {
    Q_OBJECT

private slots:
    void avvio_data()
    {
        QTest::addColumn<bool>("fermoWatchdog");
        QTest::newRow("ferma il watchdog") << true;
        QTest::newRow("lettura RAM grezza: non lo tocca") << false;
    }
    // The link is made dirty first: watchdog running, step 7, parameter index 9 and old bytes in
    // the buffer. The start must put the step back to -1 and drop the bytes, but keep the index,
    // which a caller may therefore set before starting.
    void avvio()
    {
        QFETCH(bool, fermoWatchdog);
        Banco b;
        b.Connessa();
        b.c->TimeOutDati.start();
        b.c->PassoSequenza = 7;
        b.c->IndiceParametro = 9;
        b.c->AccodoRicezione("stale");
        auto w = CreoFinestra("Anomalie");
        // Two frames in one queue: only the first may go out at the start, while StringaComandi
        // keeps both. The frame on the line stays at the head of the queue, where the reply check
        // reads what was asked.
        const QByteArray coda = trame::Lettura('L', 240, 5) + trame::Lettura('L', 0, 1);
        Collegamento::OpzioniInvio o;
        o.FermoWatchdog = fermoWatchdog;
        QVERIFY(b.c->AvvioScambio(StatoLetturaAnomalie, coda, w.f, o));
        QCOMPARE(b.c->StatoComandi, StatoLetturaAnomalie);
        QCOMPARE(b.c->PassoSequenza, -1);
        QCOMPARE(b.c->IndiceParametro, 9);
        QCOMPARE(b.c->TimeOutDati.isActive(), !fermoWatchdog);
        QVERIFY(platform::ClessidraVisibile());
        QVERIFY(b.c->TimeOutComandi.isActive());
        QCOMPARE(b.c->TimeOutComandi.interval(), 5000);
        QCOMPARE(b.c->TimeOutComandi.timerType(), Qt::PreciseTimer);
        // The order matters: the port is emptied before the write. Emptied after it, a quick reply
        // to this very frame could be lost.
        QCOMPARE(b.linea.eventi, (QStringList{"scarto", QString::fromLatin1(trame::Lettura('L', 240, 5))}));
        // There is one snapshot of the receive buffer per write. An empty one proves that "stale"
        // was gone before the frame left, not merely by the end of the call.
        QCOMPARE(b.linea.bufferAllaScrittura, QList<QByteArray>{QByteArray()});
        QCOMPARE(b.c->StringaComandi, coda);
        QCOMPARE(b.c->Proprietaria(), w.f);
    }

    // A queue that holds no complete frame is refused before anything is touched: the state stays
    // free, the watchdog keeps running, the hourglass stays hidden and nothing is discarded or
    // written. A caller that gets false has nothing to undo.
    void avvioSenzaETX()
    {
        Banco b;
        b.Connessa();
        b.c->TimeOutDati.start();
        QVERIFY(!b.c->AvvioScambio(StatoLetturaAnomalie, "L240005", nullptr));
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(b.c->TimeOutDati.isActive());
        QVERIFY(!b.c->TimeOutComandi.isActive());
        QVERIFY(!platform::ClessidraVisibile());
        QVERIFY(b.linea.eventi.isEmpty());
    }

    // A reply counts only when its letter is the lower case of the frame on
    // the line and, for a read, it carries two digits per byte asked.
    void controlloRisposta_data()
    {
        QTest::addColumn<QByteArray>("richiesta");
        QTest::addColumn<QByteArray>("risposta");
        QTest::addColumn<bool>("presa");
        const QByteArray hex32 = QByteArray("0123456789ABCDEF").repeated(2);
        const QByteArray scrittura = trame::ScritturaHex('I', 240, "FFFFFFFFFF");
        // 16 bytes asked make 32 digits, the length of hex32. The next two rows miss it by one
        // byte each way, with 30 and 34 digits.
        QTest::newRow("blocco di 16") << trame::Lettura('L', 0, 16) << QByteArray(STX + "l" + hex32 + ETX) << true;
        QTest::newRow("blocco corto") << trame::Lettura('L', 0, 16) << QByteArray(STX + "l" + hex32.left(30) + ETX) << false;
        QTest::newRow("blocco lungo") << trame::Lettura('L', 0, 16) << QByteArray(STX + "l" + hex32 + "00" + ETX) << false;
        // 5 bytes need 10 digits and 9 arrive, so half a byte is missing.
        QTest::newRow("cifra dispari") << trame::Lettura('L', 240, 5) << QByteArray(STX + "l" + hex32.left(9) + ETX) << false;
        // The count is right, 10 characters for 5 bytes, so only the G can make this reply fail.
        QTest::newRow("non esadecimale") << trame::Lettura('L', 240, 5) << QByteArray(STX + "l01234567G9" + ETX) << false;
        QTest::newRow("minuscole") << trame::Lettura('L', 240, 5) << QByteArray(STX + "l01234567ab" + ETX) << true;
        QTest::newRow("5 byte") << trame::Lettura('L', 240, 5) << QByteArray(STX + "l" + hex32.left(10) + ETX) << true;
        QTest::newRow("RAM") << trame::Lettura('R', 64, 2) << QByteArray(STX + "r0A0B" + ETX) << true;
        QTest::newRow("RAM con lettera l") << trame::Lettura('R', 64, 2) << QByteArray(STX + "l0A0B" + ETX) << false;
        QTest::newRow("EEPROM con lettera r") << trame::Lettura('L', 64, 2) << QByteArray(STX + "r0A0B" + ETX) << false;
        QTest::newRow("scrittura ok") << scrittura << QByteArray(STX + "iok" + ETX) << true;
        // For a write only the letter is checked. A refusal must reach the branch, which can then
        // tell it from "ok" through RispostaOk; dropped here, it would look like a missing reply
        // and end in a time-out.
        QTest::newRow("scrittura rifiutata arriva al ramo") << scrittura << QByteArray(STX + "iKO" + ETX) << true;
        QTest::newRow("scrittura con lettera w") << scrittura << QByteArray(STX + "wok" + ETX) << false;
        QTest::newRow("scrittura RAM") << trame::ScritturaHex('W', 80, "01") << QByteArray(STX + "wok" + ETX) << true;
        QTest::newRow("lettura con risposta i") << trame::Lettura('L', 0, 1) << QByteArray(STX + "iok" + ETX) << false;
        // With no frame on the line there is no letter to compare with, so even a well-formed
        // reply is not taken.
        QTest::newRow("coda vuota") << QByteArray() << QByteArray(STX + "l00" + ETX) << false;
    }
    void controlloRisposta()
    {
        QFETCH(QByteArray, richiesta);
        QFETCH(QByteArray, risposta);
        QFETCH(bool, presa);
        Banco b;
        b.Connessa();
        QList<QByteArray> prese;
        // All four letters get a branch, so a reply that is not taken was stopped by the check and
        // not by the lack of a branch.
        for (char l : {'l', 'i', 'r', 'w'})
            b.c->RegistroRamo(StatoSonda, l, [&](const QByteArray& t) { prese << t; });
        // State and queue are set by hand, without AvvioScambio, so that the row with an empty
        // queue can run as well.
        b.c->StatoComandi = StatoSonda;
        b.c->StringaComandi = richiesta;
        b.Ricevo(risposta);
        QCOMPARE(prese, presa ? QList<QByteArray>{risposta} : QList<QByteArray>());
    }

    // A reply of a letter without a branch in the state is ignored: a "w"
    // while the raw EEPROM read waits, and any reply while idle.
    void rispostaSenzaRamo()
    {
        Banco b;
        b.Connessa();
        int prese = 0;
        b.c->RegistroRamo(StatoLeggoEEPROM, 'l', [&](const QByteArray&) { ++prese; });
        QVERIFY(b.c->AvvioScambio(StatoLeggoEEPROM, trame::Lettura('L', 0, 16), nullptr));
        b.Ricevo(STX + "wok" + ETX);
        // Only the state changes here and the queue still holds the read of 16 bytes. The 32 zeros
        // that follow are right in letter and length, so it is the idle state alone that keeps
        // them from the branch.
        b.c->StatoComandi = StatoLibero;
        b.Ricevo(STX + "l" + QByteArray(32, '0') + ETX);
        QCOMPARE(prese, 0);
    }

    // Before every frame of an exchange, not only the first, what waits in
    // the port and in the buffer is dropped: the beginning of a stray reply
    // sitting behind the one just taken never completes into the reply to
    // the next frame.
    void scartoPrimaDiOgniTrama()
    {
        Banco b;
        b.Connessa();
        QList<QByteArray> prese;
        // The usual shape of a branch: send the next frame, and when none is left end the
        // exchange. The next frame is thus written from inside the handling of the reply, while
        // bytes behind that reply may still be in the buffer.
        b.c->RegistroRamo(StatoSonda, 'i', [&](const QByteArray& t) {
            prese << t;
            if (!b.c->InvioProssimaTrama())
                b.c->ConcludoScambio(true);
        });
        const QByteArray f1 = trame::ScritturaHex('I', 10, "01");
        const QByteArray f2 = trame::ScritturaHex('I', 11, "02");
        QVERIFY(b.c->AvvioScambio(StatoSonda, f1 + f2, nullptr));
        const QByteArray ok = STX + "iok" + ETX;
        // A whole reply and the first three bytes of another arrive together. The branch takes the
        // first and sends f2, and that send must drop the rest.
        b.Ricevo(ok + STX + "io");
        QCOMPARE(prese.size(), 1);
        QCOMPARE(b.linea.eventi, (QStringList{"scarto", QString::fromLatin1(f1), "scarto", QString::fromLatin1(f2)}));
        QCOMPARE(b.linea.bufferAllaScrittura, (QList<QByteArray>{QByteArray(), QByteArray()}));
        // Had the STX and "io" survived, these two bytes would complete them into a valid reply to
        // f2 and prese would grow to 2. Without an STX they are no frame, and the exchange goes on
        // waiting.
        b.Ricevo("k" + ETX);
        QCOMPARE(prese.size(), 1);
        QCOMPARE(b.c->StatoComandi, StatoSonda);
        // The true reply to f2. No frame is left, so the branch calls ConcludoScambio(true), which
        // frees the state, hides the hourglass and starts the watchdog.
        b.Ricevo(ok);
        QCOMPARE(prese.size(), 2);
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(b.c->TimeOutDati.isActive());
        QVERIFY(!platform::ClessidraVisibile());
    }

    // A late reply of an exchange that timed out, still waiting when the
    // next exchange of the same letter starts, is not taken for its reply.
    void rispostaTardivaDopoTimeOut()
    {
        Banco b;
        b.Connessa();
        QList<QByteArray> prese;
        b.c->RegistroRamo(StatoSonda, 'l', [&](const QByteArray& t) { prese << t; });
        QVERIFY(b.c->AvvioScambio(StatoSonda, trame::Lettura('L', 0, 1), nullptr));
        b.c->TimeOutComandi_Timer();
        // The bytes are only queued here and ElaboroRicezione is called after the new start. Both
        // reads ask for one byte, so "lAA" would pass the check on letter and length; only the
        // discard at the start keeps the value of address 0 from being taken for that of address
        // 5.
        b.c->AccodoRicezione(STX + "lAA" + ETX);  // late, for address 0
        QVERIFY(b.c->AvvioScambio(StatoSonda, trame::Lettura('L', 5, 1), nullptr));
        b.c->ElaboroRicezione();
        QVERIFY(prese.isEmpty());
        b.Ricevo(STX + "l55" + ETX);
        QCOMPARE(prese, QList<QByteArray>{STX + "l55" + ETX});
    }

    // Two replies of the letter asked for, waiting together: one is the late
    // reply of an abandoned frame and nothing tells which, so neither is
    // taken and the exchange ends through its time-out. A reply of another
    // letter behind it makes no doubt.
    void dueRisposteAUnaTrama_data()
    {
        QTest::addColumn<QByteArray>("arrivo");
        QTest::addColumn<int>("prese");
        QTest::newRow("due l") << QByteArray(STX + "lAA" + ETX + STX + "lBB" + ETX) << 0;
        // A live frame between the two replies does not separate them: the doubt concerns
        // everything waiting, not just neighbouring frames.
        QTest::newRow("l, viva, l") << QByteArray(STX + "lAA" + ETX + TramaViva() + STX + "lBB" + ETX) << 0;
        QTest::newRow("l e w") << QByteArray(STX + "lAA" + ETX + STX + "wok" + ETX) << 1;
        // A reply without its ETX is not yet a second reply, so the complete one in front of it is
        // taken.
        QTest::newRow("l e mezza l") << QByteArray(STX + "lAA" + ETX + STX + "lB") << 1;
    }
    void dueRisposteAUnaTrama()
    {
        QFETCH(QByteArray, arrivo);
        QFETCH(int, prese);
        Banco b;
        b.Connessa();
        int n = 0;
        b.c->RegistroRamo(StatoSonda, 'l', [&](const QByteArray&) { ++n; });
        QVERIFY(b.c->AvvioScambio(StatoSonda, trame::Lettura('L', 0, 1), nullptr));
        b.Ricevo(arrivo);
        // Two more passes over the buffer show that the doubtful replies were not just put off:
        // neither is taken later, and a reply already taken is not handed over twice.
        b.c->ElaboroRicezione();
        b.c->ElaboroRicezione();
        QCOMPARE(n, prese);
        // The branch only counts and never ends the exchange, so the state holds in every row. In
        // the doubtful rows this leaves the exchange pending for its time-out.
        QCOMPARE(b.c->StatoComandi, StatoSonda);
    }

    void prossimaTrama()
    {
        Banco b;
        b.Connessa();
        const QByteArray f1 = trame::Lettura('L', 1, 1), f2 = trame::Lettura('R', 2, 1);
        QVERIFY(b.c->AvvioScambio(StatoSonda, f1 + f2, nullptr));
        // The interval is spoiled and the watchdog started so that the next send has something to
        // put right: each frame gets a full 5000 ms again, and with true the watchdog is stopped.
        b.c->TimeOutComandi.setInterval(200);
        b.c->TimeOutDati.start();
        QVERIFY(b.c->InvioProssimaTrama(true));
        QCOMPARE(b.c->StringaComandi, f2);
        QCOMPARE(b.linea.scritte.last(), f2);
        QCOMPARE(b.c->TimeOutComandi.interval(), 5000);
        QVERIFY(b.c->TimeOutComandi.isActive());
        QVERIFY(!b.c->TimeOutDati.isActive());
        // The call removes the answered frame from the queue before it looks for another. After f2
        // the queue is empty, so it returns false and writes nothing; ending the exchange is left
        // to the caller.
        QVERIFY(!b.c->InvioProssimaTrama());
        QCOMPARE(b.c->StringaComandi, QByteArray());
        QCOMPARE(b.linea.scritte.size(), 2);
    }

    // InvioBlocco replaces the whole queue with the new frame. It starts the reply timer again
    // with the interval already set, here 1234, where InvioProssimaTrama goes back to 5000.
    void prossimoBlocco()
    {
        Banco b;
        b.Connessa();
        QVERIFY(b.c->AvvioScambio(StatoLeggoEEPROM, trame::Lettura('L', 0, 16), nullptr));
        b.c->TimeOutComandi.stop();
        b.c->TimeOutComandi.setInterval(1234);
        b.c->AccodoRicezione("stale");
        b.c->InvioBlocco(trame::Lettura('L', 16, 16));
        QCOMPARE(b.c->StringaComandi, trame::Lettura('L', 16, 16));
        // mid(2) skips the discard and the frame of the start, leaving those of the second block.
        QCOMPARE(b.linea.eventi.mid(2), (QStringList{"scarto", QString::fromLatin1(trame::Lettura('L', 16, 16))}));
        QCOMPARE(b.linea.bufferAllaScrittura.last(), QByteArray());
        QCOMPARE(b.c->TimeOutComandi.interval(), 1234);
        QVERIFY(b.c->TimeOutComandi.isActive());
    }

    // Three ways to end the same exchange. InterrompoScambio and ConcludoScambio(false) leave the
    // watchdog stopped, ConcludoScambio(true) starts it. The queue left by the abort does not
    // hinder the next start, which brings its own.
    void fineEInterruzione()
    {
        Banco b;
        b.Connessa();
        const QByteArray coda = trame::ScritturaHex('I', 1, "01") + trame::ScritturaHex('I', 2, "02");
        QVERIFY(b.c->AvvioScambio(StatoSonda, coda, nullptr));
        b.c->InterrompoScambio();
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(!platform::ClessidraVisibile());
        QCOMPARE(b.c->StringaComandi, coda);  // the rest is never sent
        QVERIFY(!b.c->TimeOutDati.isActive());
        QVERIFY(b.c->AvvioScambio(StatoSonda, coda, nullptr));
        b.c->ConcludoScambio(false);
        QVERIFY(!b.c->TimeOutDati.isActive());
        QVERIFY(b.c->AvvioScambio(StatoSonda, coda, nullptr));
        b.c->ConcludoScambio(true);
        QVERIFY(b.c->TimeOutDati.isActive());
        // The comparison is exact: "OK" in capitals and a cut "o" both count as a refusal.
        QVERIFY(Collegamento::RispostaOk(STX + "iok" + ETX));
        QVERIFY(!Collegamento::RispostaOk(STX + "iOK" + ETX));
        QVERIFY(!Collegamento::RispostaOk(STX + "io" + ETX));
    }

    // The reply time-out, by the state of the pending exchange.
    void timeOut_data()
    {
        QTest::addColumn<int>("stato");
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QStringList>("eventi");
        QTest::addColumn<bool>("beep");
        // How the watchdog must stand after the time-out: "ripristinato" runs only if
        // FlussoDatiAttivo is set, "avviato" runs in any case, "invariato" stays as it was before.
        QTest::addColumn<QString>("watchdog");  // ripristinato, avviato, invariato
        // The order in the event list counts, since timeOut compares it whole with what the window
        // recorded.
        auto riga = [](const char* nome, int stato, const char* finestra, QStringList eventi, bool beep,
                       const char* watchdog) {
            QTest::newRow(nome) << stato << QString(finestra) << eventi << beep << QString(watchdog);
        };
        const QString on = "Abilito:1";
        riga("70", 70, "Vista", {"Segnalazione:T238", "AbilitoComandi"}, true, "ripristinato");
        riga("71", 71, "ModDati", {"Segnalazione:T232", "Chiudo"}, true, "ripristinato");
        riga("75", 75, "Vista", {"Segnalazione:T572", "AbilitoComandi"}, true, "ripristinato");
        riga("76", 76, "ModDati", {"Segnalazione:T232", "Chiudo"}, true, "ripristinato");
        riga("81", 81, "MessaP", {"Segnalazione:T231", "AbilitoEsci", on, "FermoLeggoTPS"}, true, "ripristinato");
        riga("85", 85, "Imposta", {"Segnalazione:T231", "AbilitoEsci", on}, true, "ripristinato");
        riga("89", 89, "Imposta", {"Segnalazione:T317", "AbilitoEsci", on}, true, "ripristinato");
        riga("90", 90, "Anomalie", {"Segnalazione:T231", on}, true, "ripristinato");
        riga("91", 91, "Anomalie", {"Segnalazione:T232", on}, true, "ripristinato");
        riga("95", 95, "Infile", {"Segnalazione:T233", on}, true, "ripristinato");
        riga("96", 96, "Programma", {"Segnalazione:T234", on}, true, "ripristinato");
        riga("97", 97, "InEEPROM", {"Segnalazione:T235", on, "DisabilitoTastoSI"}, true, "ripristinato");
        riga("99", 99, "Programma", {"Segnalazione:T234", on}, true, "ripristinato");
        // These states share one outcome, and like 201 they start the watchdog even when no live
        // data was flowing.
        for (int s : {100, 101, 103, 110, 120})
            riga(QByteArray::number(s).constData(), s, "MessaP",
                 {"Segnalazione:T450", "AbilitoPagina", on, "FermoLeggoTPS"}, true, "avviato");
        for (int s : {115, 116, 119})
            riga(QByteArray::number(s).constData(), s, "Imposta", {"Segnalazione:T232", on}, true, "ripristinato");
        riga("121", 121, "MessaP", {"Segnalazione:T231", "FermoLeggoTPS"}, true, "ripristinato");
        riga("130", 130, "Ident", {"Segnalazione:T231", on}, true, "ripristinato");
        riga("131", 131, "Ident", {"Segnalazione:T232", on}, true, "ripristinato");
        riga("150", 150, "AutoTarOff", {"Segnalazione:T236", on}, true, "ripristinato");
        riga("151", 151, "ManTarOff", {"Segnalazione:T237", on}, true, "ripristinato");
        riga("200", 200, "InMetano", {"Segnalazione:T231", "AbilitoEsci", on}, true, "ripristinato");
        riga("201", 201, "InMetano", {"Segnalazione:T232", on}, true, "avviato");
        riga("300", 300, "ProgFlash", {"Segnalazione:T707", on}, true, "ripristinato");
        // With no exchange pending, or with a state that has no row of its own, the window hears
        // nothing and there is no beep. The common clean-up of state, timer and hourglass is still
        // checked for both.
        riga("libero", -1, "Anomalie", {}, false, "invariato");
        riga("sconosciuto", 55, "Anomalie", {}, false, "invariato");
    }
    void timeOut()
    {
        QFETCH(int, stato);
        QFETCH(QString, finestra);
        QFETCH(QStringList, eventi);
        QFETCH(bool, beep);
        QFETCH(QString, watchdog);
        // The four combinations tell the three rules apart. With no flow and the watchdog running
        // before, "ripristinato" must stop it while the other two leave it running; with flow and
        // the watchdog stopped, only "invariato" leaves it stopped.
        for (bool flusso : {false, true}) {
            for (bool watchdogPrima : {false, true}) {
                Banco b;
                b.Connessa();
                b.c->FlussoDatiAttivo = flusso;
                auto w = CreoFinestra(finestra);
                const QByteArray coda = trame::Lettura('L', 1, 1) + trame::Lettura('L', 2, 1);
                // A real start sets the owner, the hourglass and the reply timer; the state of the
                // row is written over it afterwards. This way the idle and unknown rows run
                // through the same path as the others.
                QVERIFY(b.c->AvvioScambio(StatoSonda, coda, w.f));
                b.c->StatoComandi = stato;
                // Set after the start, because starting an exchange can itself stop the watchdog.
                if (watchdogPrima)
                    b.c->TimeOutDati.start();
                else
                    b.c->TimeOutDati.stop();
                b.c->TimeOutComandi_Timer();
                QCOMPARE(w.e->eventi, eventi);
                QCOMPARE(b.beep, beep ? 1 : 0);
                const bool atteso = watchdog == "avviato" ? true : watchdog == "ripristinato" ? flusso : watchdogPrima;
                QCOMPARE(b.c->TimeOutDati.isActive(), atteso);
                QCOMPARE(b.c->StatoComandi, StatoLibero);
                QVERIFY(!b.c->TimeOutComandi.isActive());
                QVERIFY(!platform::ClessidraVisibile());
                // The queue keeps both frames but the second is not sent, so a time-out gives up
                // the whole exchange and not just the frame on the line.
                QCOMPARE(b.c->StringaComandi, coda);
                QCOMPARE(b.linea.scritte.size(), 1);  // nothing is ever retried
            }
        }
    }

    // A window closed while its exchange waits is left alone by the time-out.
    void timeOutFinestraChiusa()
    {
        Banco b;
        b.Connessa();
        auto w = CreoFinestra("MessaP");
        QVERIFY(b.c->AvvioScambio(StatoCaricoMessaP, trame::Lettura('L', 1, 1), w.f));
        // The link must forget its owner when the window is destroyed. If it kept the pointer, the
        // time-out would call into freed memory; the beep and the return to the free state do not
        // depend on the window.
        w.p.reset();
        QCOMPARE(b.c->Proprietaria(), nullptr);
        b.c->TimeOutComandi_Timer();
        QCOMPARE(b.beep, 1);
        QCOMPARE(b.c->StatoComandi, StatoLibero);
    }

    // The watchdog fires: the link reset. A time-out still running from the
    // pending exchange fires later without effect, and its window, closed
    // by the reset, is not touched.
    void azzeroCollegamento()
    {
        Banco b;
        b.Connessa(2);
        b.c->CentralinaGemella = 1;
        b.c->CodiceIdentificativo = "12345678";
        b.c->CodiceNonValido = true;
        auto w = CreoFinestra("MessaP");
        // The window is destroyed from inside the reset, at the moment the main window is told to
        // close its children, while the link still has an exchange pending for it.
        b.principale.allaChiusura = [&] { w.p.reset(); };
        QVERIFY(b.c->AvvioScambio(StatoCaricoMessaP, trame::Lettura('L', 1, 1), w.f));
        b.c->AccodoRicezione(TramaViva());
        b.Ricevo(TramaViva());
        b.c->SegnaloRicezione(0);
        // The set-up has already left calls in these recorders. They are cleared so that the
        // comparisons below see only what the reset does.
        b.grafici.chiamate.clear();
        b.principale.spie.clear();
        b.c->TimeOutDati.start();

        b.c->TimeOutDati_Timer();
        QVERIFY(!b.c->TimeOutDati.isActive());
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(!b.c->FlussoDatiAttivo);
        QCOMPARE(b.c->BufferRicezione, QByteArray());
        QVERIFY(b.c->LetturaIniziale);
        QCOMPARE(b.c->CentralinaGemella, 0);
        QCOMPARE(b.c->TipoCentralina, -1);
        QVERIFY(!b.c->CodiceNonValido);
        QCOMPARE(b.c->CodiceIdentificativo, QString());
        QCOMPARE(b.principale.abilitazioni, QList<bool>{true});
        QCOMPARE(b.principale.chiusure, 1);
        QCOMPARE(b.grafici.chiamate, (QStringList{"AzzeroGrafici", "AzzeroGrafici"}));
        QCOMPARE(b.principale.spie, (QList<std::pair<ColoreSpia, ColoreSpia>>{{ColoreSpia::Bianco, ColoreSpia::Bianco}}));
        QCOMPARE(b.c->StatoSpie, -1);
        // The reset frees the state but leaves the reply timer running and the queue in place, so
        // the time-out of the dead exchange is still to come.
        QVERIFY(b.c->TimeOutComandi.isActive());
        QCOMPARE(b.c->StringaComandi, trame::Lettura('L', 1, 1));

        // The state is already free, so this goes the way of the "libero" row: no beep, and the
        // watchdog stays stopped. The timer and the hourglass are cleaned up only here.
        b.c->TimeOutComandi_Timer();
        QCOMPARE(b.beep, 0);
        QVERIFY(!b.c->TimeOutComandi.isActive());
        QVERIFY(!b.c->TimeOutDati.isActive());
        QVERIFY(!platform::ClessidraVisibile());

        // The next frame starts a new connection.
        b.Ricevo(TramaViva());
        // The reset has set LetturaIniziale again, so one live frame is enough to start the
        // initial reading.
        QCOMPARE(b.c->StatoComandi, StatoLetturaIniziale);
    }
};

// The timers need an application object for their event dispatcher, but no test needs a display.
QTEST_GUILESS_MAIN(TestScambio)
#include "test_scambio.moc"
