// The identification window and the methane presets on a recording line:
// the reads they send by kind, what each reply shows, the code written
// and its checks, the presets' bounds and their store, and what a refusal
// or a time-out says.
#include "Falsi.h"

#include <BarraMin.h>
#include <CampoValore.h>
#include <ComboValore.h>
#include <GrigliaMappa.h>
#include <Ident.h>
#include <Identificazione.h>
#include <InMetano.h>
#include <MappaEE.h>
#include <Metano.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QClipboard>
#include <QtTest>

namespace {

// A bench with a connected control unit whose line only records what is sent. The test plays the
// unit: it hands in each reply, and that reply is what makes the window send its next frame, so
// nothing moves on between two calls.
struct BancoFinestre : Banco {
    explicit BancoFinestre(int tipo = 0, bool gemella = false)
    {
        Connessa(tipo);
        // The twin flag goes with the kind to give the name shown: kind 0 is AFTM or Q_AFTM, kind
        // 2 is OEM or Q_OEM.
        c->CentralinaGemella = gemella ? 1 : 0;
        CostruiscoMappaEE(c->TabelleOn, tipo, 0);
        TabelleParametri& t = c->TabelleOn;
        // The limits the decoding of an image sets.
        auto limiti = [](DescrParametro& p, double inf, double sup) {
            p.LimiteInf = inf;
            p.LimiteSup = sup;
        };
        // The refused rows of controlloMetano sit outside these ranges: 2 steps are under 3,
        // position 15 is over 10, 41 pump steps are over 40 and 10240 rpm is over 10000. Changing
        // a limit here means changing those rows too.
        limiti(t.Lambda[2], 3, 100);
        limiti(t.Minimo[3], 1, 10);
        limiti(t.Minimo[4], 1, 50);
        limiti(t.PienoCarico[4], 10, 200);
        limiti(t.PienoCarico[5], 10, 200);
        for (auto& riga : t.MappaPompata) {
            limiti(riga[0], 0, 10000);
            limiti(riga[1], 0, 40);
        }
    }
    QList<QByteArray> Richieste() const
    {
        // Strips the first and last character of each frame, leaving text such as L080001: the
        // letter, a three-digit address and a three-digit byte count. The list runs from the start
        // of the bench, so a test interested in later frames notes the count first and skips that
        // many.
        QList<QByteArray> r;
        for (const QByteArray& t : linea.scritte)
            r << t.mid(1, t.size() - 2);
        return r;
    }
    // A read is answered with the lower-case letter of the request and then the data as
    // hexadecimal digits, two a byte.
    void Leggo(const QByteArray& esa) { Ricevo(trame::Incornicio("l" + esa)); }
    // Answers the read on the line with as many bytes "0" as it asks.
    void LeggoZeri() { Leggo(QByteArray(2 * trame::ByteRichiesti(trame::PrimaTrama(c->StringaComandi)), '0')); }
    void Ok(char lettera) { Ricevo(trame::Incornicio(QByteArray(1, lettera) + "ok")); }
};

// Turns characters into the digits a frame carries: "A" becomes 41.
QByteArray Esa(const QByteArray& testo)
{
    return testo.toHex().toUpper();
}

}  // namespace

class TestIdentMetano : public QObject {
    Q_OBJECT
private slots:
    void letturaIdent_data();
    void letturaIdent();
    void caratteri();
    void salva_data();
    void salva();
    void scritturaIdent_data();
    void scritturaIdent();
    void caselle_data();
    void caselle();
    void salvaConF1();
    void letturaMetano();
    void tastiMetano();
    void controlloMetano_data();
    void controlloMetano();
    void memoriaMetano_data();
    void memoriaMetano();
};

void TestIdentMetano::letturaIdent_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("gemella");
    QTest::addColumn<bool>("rzt");
    // The number of reads depends on the kind alone: 5 for AFTM, 9 for OEM and 10 for D_OEM, twin
    // or not.
    QTest::addColumn<int>("richieste");
    QTest::addColumn<QString>("informazioni");
    // The code frame needs both the RZT version and a kind other than AFTM. The first row has the
    // version without the kind, the third the kind without the version, and neither shows it.
    QTest::addColumn<bool>("codice");  // the code frame shown
    QTest::newRow("AFTM") << 0 << false << true << 5 << "12.34.567   (AFTM)" << false;
    QTest::newRow("Q_AFTM") << 0 << true << false << 5 << "12.34.567   (Q_AFTM)" << false;
    QTest::newRow("OEM") << 2 << false << false << 9 << "12.34.567.AB.123.CD.1   (OEM)" << false;
    QTest::newRow("Q_OEM RZT") << 2 << true << true << 9 << "12.34.567.AB.123.CD.1   (Q_OEM)" << true;
    QTest::newRow("D_OEM RZT") << 1 << false << true << 10 << "12.34.567.AB.123.CD.1   (D_OEM)" << true;
}

void TestIdentMetano::letturaIdent()
{
    QFETCH(int, tipo);
    QFETCH(bool, gemella);
    QFETCH(bool, rzt);
    QFETCH(int, richieste);
    QFETCH(QString, informazioni);
    QFETCH(bool, codice);
    BancoFinestre b(tipo, gemella);
    // Set before the window is built, since the constructor already starts the read.
    b.app.VersioneRZT = rzt;
    Ident w(b.app, *b.c);
    QCOMPARE(b.c->StatoComandi, StatoLetturaIdent);
    QVERIFY(!w.isEnabled());
    // Replies in the order of the requests. The first holds two items, eight characters and then
    // four; the third is four FF bytes, which leave the product code without a suffix; the sixth
    // to the ninth are appended to the information line, and the tenth is asked for by D_OEM only.
    const QList<QByteArray> risposte = {
        Esa("abcd1234") + Esa("0042"), Esa("P1000001"), "FFFFFFFF", Esa("1234567"), Esa("A"),
        Esa("AB"),      Esa("123"),    Esa("CD"),      Esa("1"),       Esa(QByteArray("SIM0001\x00\xFF\x07", 10)),
    };
    for (int k = 0; k < richieste; ++k)
        b.Leggo(risposte[k]);
    // Checked after the last reply, so a request too many fails here as well as one too few.
    QCOMPARE(b.Richieste().size(), richieste);
    QCOMPARE(b.c->StatoComandi, StatoLibero);
    QVERIFY(w.isEnabled());
    // The reply held "abcd1234": letters are shown in upper case.
    QCOMPARE(w.InfCentra[0]->text(), QStringLiteral("ABCD1234"));
    QCOMPARE(w.InfCentra[1]->text(), QStringLiteral("0042"));
    QCOMPARE(w.InfCentra[2]->text(), QStringLiteral("P1000001"));
    // "1234567" is cut after two and after four characters, giving 12.34.567, and the kind's name
    // closes the line.
    QCOMPARE(w.InfCentra[3]->text(), informazioni);
    QCOMPARE(w.InfCentra[4]->text(), QStringLiteral("A"));
    QCOMPARE(w.BoxC->isVisibleTo(&w), codice);
    QCOMPARE(w.Salva->isEnabled(), codice);
    QCOMPARE(w.InfCentra[5]->isVisibleTo(&w), tipo == 1);
    // Ten characters, the NUL and the control code among them.
    if (tipo == 1)
        QCOMPARE(w.InfCentra[5]->text().size(), 10);
}

void TestIdentMetano::caratteri()
{
    // One character a byte, whatever the byte; the product code's suffix
    // only when it says something.
    QCOMPARE(CaratteriIdent(QByteArray("A\x00\xFF\x07", 4)).size(), 4);
    // Byte FF must become the character U+00FF. A text decoding such as UTF-8 would replace it or
    // change the length.
    QCOMPARE(CaratteriIdent(QByteArray("\xFF", 1)), QString(QChar(0xFF)));
    // Four FF bytes or four spaces count as no suffix and give an empty string, without the dash.
    QCOMPARE(SuffissoProdotto(QByteArray(4, char(0xFF))), QString());
    QCOMPARE(SuffissoProdotto("    "), QString());
    QCOMPARE(SuffissoProdotto("0001"), QStringLiteral("-0001"));
    QCOMPARE(InformazioniIdent("V105A01"), QStringLiteral("V1.05.A01"));
}

void TestIdentMetano::salva_data()
{
    // The five boxes take 1, 1, 3, 2 and 1 characters, eight in all, which is the length of the
    // code written.
    QTest::addColumn<QStringList>("parti");
    QTest::addColumn<QString>("esito");  // "ok", "620", or the box left wrong
    QTest::newRow("OEM") << QStringList{"v", "k", "sim", "01", "r"} << "ok";
    QTest::newRow("OEM H") << QStringList{"V", "K", "SIM", "01", "H"} << "ok";
    // The last letter has to be R or H; another one is refused with a message, even though the box
    // is full.
    QTest::newRow("other last letter") << QStringList{"V", "K", "SIM", "01", "X"} << "620";
    QTest::newRow("box 4 empty") << QStringList{"V", "K", "SIM", "01", ""} << "4";
    QTest::newRow("type short") << QStringList{"V", "K", "SI", "01", "R"} << "2";
}

void TestIdentMetano::salva()
{
    QFETCH(QStringList, parti);
    QFETCH(QString, esito);
    BancoFinestre b(2);
    b.app.VersioneRZT = true;
    Ident w(b.app, *b.c);
    // Kind 2 makes nine reads. The window stays disabled until the last is answered, and the boxes
    // can be filled only after that.
    for (int k = 0; k < 9; ++k)
        b.LeggoZeri();
    QVERIFY(w.isEnabled());
    for (int k = 0; k < 5; ++k)
        w.DatiCentr[size_t(k)]->setText(parti[k]);
    // Taken just before the click, so that the reads and earlier signals do not count in the
    // differences below.
    const int beep = b.beep;
    const auto scritte = b.linea.scritte.size();
    w.Salva->click();
    if (esito == u"ok") {
        // The first write goes to address 283 with a count of 008, followed by sixteen digits for
        // the eight characters. "v", "k", "sim", "01", "r" give 564B53494D303152.
        QCOMPARE(b.c->StatoComandi, StatoScritturaIdent);
        // Upper-cased as leaving the box leaves it.
        QCOMPARE(b.Richieste().mid(scritte).first(),
                 "I283008" + Esa(parti.join(QString()).toUpper().toLatin1()));
        return;
    }
    // A code refused by the check sends nothing and beeps once.
    QCOMPARE(b.linea.scritte.size(), scritte);
    QCOMPARE(b.beep - beep, 1);
    // A wrong last letter has its own message, while an incomplete box is pointed out by the
    // focus. The focus is compared only if the window is active, because otherwise the application
    // reports no focus in it.
    if (esito == u"620")
        QCOMPARE(w.EtichettaSegnalazione->text(), b.app.Testo(620));
    else
        QCOMPARE(QApplication::focusWidget() == w.DatiCentr[size_t(esito.toInt())] || !w.isActiveWindow(), true);
}

void TestIdentMetano::scritturaIdent_data()
{
    // Counted from zero, so 2 refuses the third of the five writes.
    QTest::addColumn<int>("rifiutata");  // the refused write, -1 none
    QTest::newRow("all acknowledged") << -1;
    QTest::newRow("third refused") << 2;
}

void TestIdentMetano::scritturaIdent()
{
    // The D_OEM code: 53 for every character; after the fifth "ok" the link
    // starts again; a refusal says the code may be half written.
    QFETCH(int, rifiutata);
    BancoFinestre b(1);
    b.app.VersioneRZT = true;
    // A guarded pointer: it turns null if the window is destroyed elsewhere, and then both the
    // callback and the delete at the end do nothing.
    QPointer<Ident> w = new Ident(b.app, *b.c);
    // Ends the dialog when the main window is told to close its windows. The pointer is captured
    // by reference, so it has to outlive the writes below.
    b.principale.allaChiusura = [&w] {
        if (w)
            w->done(QDialog::Rejected);
    };
    w->show();
    for (int k = 0; k < 10; ++k)
        b.LeggoZeri();
    w->TastoOEM->click();
    const auto prima = b.linea.scritte.size();
    w->Salva->click();
    // Stops as soon as the state leaves StatoScritturaIdent, so that after a refusal no reply is
    // handed to a write that was never sent.
    for (int k = 0; k < 5 && b.c->StatoComandi == StatoScritturaIdent; ++k)
        b.Ricevo(trame::Incornicio(k == rifiutata ? "iko" : "iok"));
    const QList<QByteArray> scritte = b.Richieste().mid(prima);
    if (rifiutata < 0) {
        // Five writes of 8, 2, 3, 2 and 1 bytes, sixteen characters in all. The order matters: an
        // interruption leaves the first addresses new and the later ones old.
        QCOMPARE(scritte.join(' '), QByteArray("I2830085353535353535353 I0460025353 I182003535353 I2500025353 I36800153"));
        QVERIFY(b.c->LetturaIniziale);
        QVERIFY(!w->isVisible());
    } else {
        // The refused frame itself went out, so three are on the line; the fourth and fifth are
        // not sent.
        QCOMPARE(scritte.size(), 3);
        QVERIFY(!b.c->LetturaIniziale);
        QVERIFY(w->isVisible());
        QVERIFY(w->isEnabled());
        QCOMPARE(w->EtichettaSegnalazione->text(), b.app.Testo(232));
    }
    delete w.data();
}

void TestIdentMetano::caselle_data()
{
    // What a code box keeps of what is typed or pasted, and how leaving it
    // leaves it.
    QTest::addColumn<int>("casella");
    // Box 0 takes one letter, box 2 three letters, box 3 two digits and box 4 one letter. On
    // leaving, the text is put in upper case and filled up with spaces to the width of the box.
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("incollato");
    QTest::addColumn<QString>("lasciata");
    // Keys are judged one by one: the 1 and the dash are dropped, "ab" stays and a space brings it
    // to three places.
    QTest::newRow("type: letters only") << 2 << "a1-b" << false << "AB ";
    QTest::newRow("version: digits only") << 3 << "a1.2" << false << "12";
    QTest::newRow("make: one letter") << 0 << "xy" << false << "X";
    QTest::newRow("type: pasted letters") << 2 << "sim" << true << "SIM";
    QTest::newRow("version: pasted letters refused") << 3 << "ab" << true << "  ";
    // A paste is taken whole or not at all: "s1m" does not become "SM" but leaves the box empty,
    // three spaces once left.
    QTest::newRow("type: pasted with a digit refused") << 2 << "s1m" << true << "   ";
    // If the space were kept it would fill the box's single place and the R would be lost.
    QTest::newRow("sensor: space swallowed") << 4 << " r" << false << "R";
}

void TestIdentMetano::caselle()
{
    QFETCH(int, casella);
    QFETCH(QString, testo);
    QFETCH(bool, incollato);
    BancoFinestre b(2);
    b.app.VersioneRZT = true;
    Ident w(b.app, *b.c);
    for (int k = 0; k < 9; ++k)
        b.LeggoZeri();
    w.show();
    w.activateWindow();
    // Focus changes and the clean-up that follows them need an active window, so the test waits
    // for it before it types.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    CasellaCodice* c = w.DatiCentr[size_t(casella)];
    // Starts from an empty box, so the result comes from the typed or pasted text alone.
    c->setText(QString());
    c->setFocus();
    if (incollato) {
        QApplication::clipboard()->setText(testo);
        c->paste();
    } else {
        QTest::keyClicks(c, testo);
    }
    // Moving the focus to another box is what triggers the upper case and the filling. Box 0 goes
    // to box 1, as it cannot leave to itself.
    w.DatiCentr[casella == 0 ? 1 : 0]->setFocus();
    QTRY_VERIFY(!c->hasFocus());
    QTEST(c->text(), "lasciata");
}

void TestIdentMetano::salvaConF1()
{
    // F1 while the last box still holds what was typed in lower case
    // writes the same bytes as a click after leaving it.
    BancoFinestre b(2);
    b.app.VersioneRZT = true;
    Ident w(b.app, *b.c);
    for (int k = 0; k < 9; ++k)
        b.LeggoZeri();
    // The last box is left empty here and gets its letter from the keyboard below, so that it
    // still has the focus when F1 is pressed.
    const QStringList parti{"V", "K", "SIM", "01", ""};
    for (int k = 0; k < 5; ++k)
        w.DatiCentr[size_t(k)]->setText(parti[k]);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.DatiCentr[4]->setFocus();
    QTest::keyClicks(w.DatiCentr[4], "h");
    const auto scritte = b.linea.scritte.size();
    QTest::keyClick(w.DatiCentr[4], Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(b.linea.scritte.size(), scritte);  // F1 acts only without Shift, Ctrl or Alt
    // The box holds "h" and was never left, yet the frame must end in 48, the code of "H": the
    // save has to tidy the box that has the focus.
    QTest::keyClick(w.DatiCentr[4], Qt::Key_F1);
    QCOMPARE(b.c->StatoComandi, StatoScritturaIdent);
    QCOMPARE(b.Richieste().mid(scritte).first(), "I283008" + Esa("VKSIM01H"));
}

void TestIdentMetano::tastiMetano()
{
    // While the read runs nothing closes the window; after its time-out F5
    // writes nothing, Esc closes.
    BancoFinestre b;
    InMetano w(b.app, *b.c);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Answers the first of the seven reads, so the second is waiting when the window is asked to
    // close.
    b.Leggo("28");
    QTest::keyClick(&w, Qt::Key_Escape);
    w.close();
    QVERIFY(w.isVisible());
    // The time-out is fired by hand instead of waited for.
    b.c->TimeOutComandi_Timer();
    QCOMPARE(w.EtichettaSegnalazione->text(), b.app.Testo(231));
    QVERIFY(w.isEnabled());
    // The store stays barred because the values were not all read, and F5 has to respect that just
    // as the button does.
    QVERIFY(!w.InMemor->isEnabled());
    const auto scritte = b.linea.scritte.size();
    QTest::keyClick(&w, Qt::Key_F5);
    QCOMPARE(b.linea.scritte.size(), scritte);
    QCOMPARE(b.c->StatoComandi, StatoLibero);
    // Esc with Alt does not count as Esc, so the window must stay open.
    QTest::keyClick(&w, Qt::Key_Escape, Qt::AltModifier);
    QVERIFY(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

void TestIdentMetano::letturaMetano()
{
    // The stored normal-load thresholds become the full-load proposals and
    // bound each other; the pump rpm are shown as read.
    BancoFinestre b;
    InMetano w(b.app, *b.c);
    // The constructor sends one read; the others follow one at a time, each after the reply to the
    // one before.
    QCOMPARE(b.Richieste().join(' '), QByteArray("L080001"));
    QVERIFY(!w.InMemor->isEnabled());
    // The replies are 40 and 60 for the two thresholds, then one byte for each pump row, taken
    // from every second address from 208 to 216.
    for (const QByteArray r : {"28", "3C", "14", "0C", "00", "01", "FF"})
        b.Leggo(r);
    QCOMPARE(b.Richieste().join(' '), QByteArray("L080001 L081001 L208001 L210001 L212001 L214001 L216001"));
    QCOMPARE(w.ValMetano[3]->text(), QStringLiteral("      40"));
    QCOMPARE(w.ValMetano[4]->text(), QStringLiteral("      60"));
    // Each threshold is limited by the other: the lean one may rise to 60 and the rich one may
    // fall to 40, so they cannot cross.
    QCOMPARE(b.c->TabelleOn.PienoCarico[4].LimiteSup, 60.0);
    QCOMPARE(b.c->TabelleOn.PienoCarico[5].LimiteInf, 40.0);
    QVERIFY(!b.c->TabelleOn.PienoCarico[4].GrezzoEE);
    QCOMPARE(w.ValMetano[3]->toolTip(), QStringLiteral("10 - 60"));
    // The byte counts steps of 256 rpm: 14 is 20, giving 5120, and 0C is 12, giving 3072.
    QCOMPARE(w.Giri_TPS->Testo(0, 0).trimmed(), QStringLiteral("5120"));
    QCOMPARE(w.Giri_TPS->Testo(1, 0).trimmed(), QStringLiteral("3072"));
    // The pump steps are proposed, not read: the seven requests skip the odd addresses where they
    // are stored.
    QCOMPARE(w.Giri_TPS->Testo(0, 1).trimmed(), QStringLiteral("2"));
    QCOMPARE(w.Barra->value(), 8);
    QVERIFY(w.InMemor->isEnabled());
    QVERIFY(w.Esci->isEnabled());
}

void TestIdentMetano::controlloMetano_data()
{
    QTest::addColumn<int>("campo");   // a field changed, -1 none
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("riga");    // a cell changed, -1 none
    QTest::addColumn<int>("colonna");
    // The three forms are told apart by the first character: empty for valid, f and a field
    // number, or row and column.
    QTest::addColumn<QString>("errore");  // "" valid, "fN" field N, "r,c" a cell
    QTest::newRow("proposals") << -1 << "" << -1 << 0 << "";
    QTest::newRow("steps 2") << 0 << "2" << -1 << 0 << "f0";
    // Empty text converts to 0, which is under the lower limit of 1.
    QTest::newRow("steps per control empty") << 2 << "" << -1 << 0 << "f2";
    // 70 is within the field's fixed 10 to 200 but over the 60 of the other threshold.
    QTest::newRow("lean above rich") << 3 << "70" << -1 << 0 << "f3";
    QTest::newRow("frequency 15") << 1 << "15" << -1 << 0 << "f1";
    QTest::newRow("pump steps 41") << -1 << "" << 2 << 1 << "2,1";
    QTest::newRow("pump rpm 10240") << -1 << "" << 3 << 0 << "3,0";
}

void TestIdentMetano::controlloMetano()
{
    QFETCH(int, campo);
    QFETCH(QString, testo);
    QFETCH(int, riga);
    QFETCH(int, colonna);
    QFETCH(QString, errore);
    BancoFinestre b;
    TabelleParametri& t = b.c->TabelleOn;
    // The bounds a read of 40 and 60 would leave, set by hand as no window is opened here.
    t.PienoCarico[4].LimiteSup = 60;
    t.PienoCarico[5].LimiteInf = 40;
    ValoriMetano v;
    // In the order of the fields: steps, frequency position, steps per control, lean and rich
    // threshold. All are valid, so the one value changed below is the only possible cause of a
    // refusal.
    v.campi = {3, 8, 10, 40, 60};
    for (int r = 0; r < RighePompaMetano; ++r)
        v.mappa[size_t(r)] = {1024.0 * r, 1};
    if (campo >= 0)
        v.campi[size_t(campo)] = testo.toDouble();
    if (riga >= 0)
        v.mappa[size_t(riga)][size_t(colonna)] = colonna == 1 ? 41 : 10240;
    const ErroreMetano e = CtrlInizializzazione(t, v);
    if (errore.isEmpty())
        QVERIFY(e.Valido());
    else if (errore.startsWith(u'f'))
        QCOMPARE(e.campo, errore.mid(1).toInt());
    else
        QCOMPARE(QStringLiteral("%1,%2").arg(e.riga).arg(e.colonna), errore);
}

void TestIdentMetano::memoriaMetano_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("posizione");
    QTest::addColumn<QByteArray>("inizio");
    QTest::newRow("AFTM")
        << 0 << 8 << QByteArray("I22400103 W42300103 I040002012C W185002012C I2330010A W4270010A");
    QTest::newRow("other kinds")
        << 2 << 8 << QByteArray("I22400103 W41600103 I040002012C W171002012C I2330010A W4200010A");
    QTest::newRow("position 1") << 0 << 1 << QByteArray("I22400103 W42300103 I04000203E8 W18500203E8");
    QTest::newRow("position 10") << 0 << 10 << QByteArray("I22400103 W42300103 I0400020064 W1850020064");
}

void TestIdentMetano::memoriaMetano()
{
    QFETCH(int, tipo);
    QFETCH(int, posizione);
    QFETCH(QByteArray, inizio);
    BancoFinestre b(tipo);
    InMetano w(b.app, *b.c);
    // All seven reads must be answered first, or the store button stays disabled.
    for (const QByteArray r : {"28", "3C", "14", "0C", "00", "01", "FF"})
        b.Leggo(r);
    w.Barra->setValue(posizione);
    w.Giri_TPS->ImpostoTesto(4, 0, QStringLiteral("65280"));
    // A stale message goes before the check.
    w.Segnalazione(QStringLiteral("old"));
    const auto prima = b.linea.scritte.size();
    w.InMemor->click();
    // 65280 rpm is beyond the map's bound: refused, nothing sent.
    QCOMPARE(w.EtichettaSegnalazione->text(), b.app.Testo(648));
    QCOMPARE(b.linea.scritte.size(), prima);
    // 1000 / 256 is 3.9 and is stored as 4, so it is rounded to the nearest step, not cut to 3.
    w.Giri_TPS->ImpostoTesto(4, 0, QStringLiteral("1000"));
    w.InMemor->click();
    QVERIFY(w.EtichettaSegnalazione->text().isEmpty());
    QCOMPARE(b.c->StatoComandi, StatoMemorMetano);
    int risposte = 0;
    // The limit of 40 is above the 32 expected, so a store that did not end would leave the loop
    // and fail on the count instead of hanging.
    while (b.c->StatoComandi == StatoMemorMetano && risposte < 40) {
        const QByteArray testa = trame::PrimaTrama(b.c->StringaComandi);
        b.Ok(char(testa.at(1) + 32));
        ++risposte;
    }
    // Sixteen values, each written twice: five fields, one further parameter, and rpm and steps
    // for five pump rows.
    QCOMPARE(risposte, 32);
    const QList<QByteArray> scritte = b.Richieste().mid(prima);
    // The expected text has one space fewer than it has frames, so counting the spaces tells how
    // many frames to compare.
    QCOMPARE(scritte.mid(0, inizio.count(' ') + 1).join(' '), inizio);
    // The pump map: 5120 rpm back as 14, the steps of row 1 as 02, 1000
    // rpm as 04.
    const int w0 = tipo == 0 ? 502 : 470;
    QVERIFY(scritte.contains("W" + QByteArray::number(w0) + "00114"));
    // Row r of the pump map keeps its rpm at 208 + 2r and its steps at the address after it: 209
    // is the steps of the first row, 216 the rpm of the last.
    QVERIFY(scritte.contains("I20900102"));
    QVERIFY(scritte.contains("I21600104"));
    QCOMPARE(w.EtichettaSegnalazione->text(), b.app.Testo(513));
    QVERIFY(w.isEnabled());
}

QTEST_MAIN(TestIdentMetano)
#include "test_ident_metano.moc"
