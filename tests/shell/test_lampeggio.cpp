/*
 * Checks the two LED blink handlers by calling their timer slots directly, so no real time passes.
 * Each row puts status texts into a fake state, paints a starting pattern on a fake LED panel and
 * lists the pattern expected after each tick. The panel keeps its colours between ticks, because
 * the next pattern depends on the present one. Patterns are written as letters and converted in
 * both directions by the helpers below.
 */
#include "BancoMenu.h"

#include <Lampeggio.h>

#include <QtTest>

namespace {

// Stores what the handlers write, so that the next tick reads it back as it would from a real
// panel. Indices are not checked: only 0 to 3 are valid.
struct LedFinti : LedGrafici {
    QColor led[4] = {Lampeggi::Bianco, Lampeggi::Bianco, Lampeggi::Bianco, Lampeggi::Bianco};
    QColor ledC = Lampeggi::Bianco;
    QColor ColoreLed(int i) const override { return led[i]; }
    void ColoroLed(int i, const QColor& c) override { led[i] = c; }
    QColor ColoreLedC() const override { return ledC; }
    void ColoroLedC(const QColor& c) override { ledC = c; }
};

// Colours as letters: B white, V green, R red, G yellow, ? other.
QChar Lettera(const QColor& c)
{
    if (c == Lampeggi::Bianco)
        return u'B';
    if (c == Lampeggi::Verde)
        return u'V';
    if (c == Lampeggi::Rosso)
        return u'R';
    if (c == Lampeggi::Giallo)
        return u'G';
    // No expected pattern contains this mark, so an unforeseen colour makes the comparison fail.
    return u'?';
}

// Reverse of Lettera for its four colours; an unknown letter becomes white.
QColor Colore(QChar l)
{
    switch (l.unicode()) {
    case u'V': return Lampeggi::Verde;
    case u'R': return Lampeggi::Rosso;
    case u'G': return Lampeggi::Giallo;
    default: return Lampeggi::Bianco;
    }
}

// The four LEDs then the colour LED, e.g. "VBBB B".
QString Leggo(const LedFinti& l)
{
    QString s;
    for (const QColor& c : l.led)
        s += Lettera(c);
    return s + u' ' + Lettera(l.ledC);
}

// The text needs at least six characters: 0 to 3 are the LEDs, 4 is the blank and 5 the colour
// LED.
void Imposto(LedFinti& l, const QString& s)
{
    for (int i = 0; i < 4; ++i)
        l.led[i] = Colore(s[i]);
    l.ledC = Colore(s[5]);
}

}  // namespace

class TestLampeggio : public QObject {
    Q_OBJECT

private slots:
    // Successive ticks of Lampeggio from a starting pattern.
    void lampeggio_data()
    {
        QTest::addColumn<QString>("stato");  // ValoreFisico(10)
        QTest::addColumn<QString>("inizio");
        QTest::addColumn<QStringList>("passi");
        // The first LED toggles while the other three are put out, and the blanks after the digit
        // do not matter.
        QTest::newRow("0 primo LED") << "0       " << "BVVB B" << QStringList{"VBBB B", "BBBB B", "VBBB B"};
        QTest::newRow("6 tutti insieme") << "6" << "BBBB B" << QStringList{"VVVV B", "BBBB B"};
        // Each LED toggles by itself: white turns green and any other colour here turns white, so
        // VRBB becomes BVVV.
        QTest::newRow("6 colori misti") << "6" << "VRBB B" << QStringList{"BVVV B"};
        QTest::newRow("7 luce che corre") << "7" << "BBBB B"
                                          << QStringList{"VBBB B", "BVBB B", "BBVB B", "BBBV B", "VBBB B"};
        // Only the first lit LED moves on, from second to third; the fourth, also lit, stays as it
        // is.
        QTest::newRow("7 due accesi") << "7" << "BVBV B" << QStringList{"BBVV B"};
        // The colour LED goes from white to yellow, red, green and back to yellow, without passing
        // through white again.
        QTest::newRow("8 LED colore") << "8" << "VBBV B"
                                      << QStringList{"VBBV G", "VBBV R", "VBBV V", "VBBV G"};
        QTest::newRow("9 coppie") << "9" << "BBBB B" << QStringList{"VBBV B", "BVVB B", "VBBV B"};
        QTest::newRow("1 fermo") << "1" << "VBBB B" << QStringList{"VBBB B"};
        QTest::newRow("5 fermo") << "5" << "VVVV B" << QStringList{"VVVV B"};
        QTest::newRow("vuoto") << "        " << "VBBB B" << QStringList{"VBBB B"};
        QTest::newRow("non cifra") << "x" << "VBBB B" << QStringList{"VBBB B"};
    }
    // The panel and the state are declared before the Lampeggi object that points to them, so they
    // outlive it.
    void lampeggio()
    {
        QFETCH(QString, stato);
        QFETCH(QString, inizio);
        QFETCH(QStringList, passi);
        StatoFinto s;
        s.valori[10] = stato;
        LedFinti led;
        Imposto(led, inizio);
        Lampeggi l;
        l.Led = &led;
        l.Stato = &s;
        l.Lampeggio.setInterval(1);  // the live window starts it at 1 ms
        for (const QString& atteso : passi) {
            l.Lampeggio_Timer();
            QCOMPARE(Leggo(led), atteso);
            // Starting from 1 ms, this shows that a tick sets the interval to 500 ms, even in the
            // states that leave the LEDs alone.
            QCOMPARE(l.Lampeggio.interval(), 500);
        }
    }

    void lampeggioC_data()
    {
        QTest::addColumn<QString>("stato");
        QTest::addColumn<QString>("commutatore");  // ValoreFisico(9): character 4 the colour code
        QTest::addColumn<QString>("inizio");
        QTest::addColumn<QStringList>("passi");
        QTest::addColumn<int>("intervallo");
        // The last character of 1014 is 4, so the LED alternates between green and white.
        QTest::newRow("4 verde") << "1" << "1014" << "BBBB B" << QStringList{"BBBB V", "BBBB B", "BBBB V"} << 500;
        QTest::newRow("5 rosso") << "1" << "1015" << "BBBB B" << QStringList{"BBBB R", "BBBB B"} << 500;
        QTest::newRow("6 giallo") << "5" << "2136" << "VVVV B" << QStringList{"VVVV G", "VVVV B"} << 500;
        QTest::newRow("altro codice") << "1" << "1012" << "BBBB B" << QStringList{"BBBB B"} << 500;
        // Code 2 has no colour, so a white LED stays white, but a lit one is still put out.
        QTest::newRow("non bianco si spegne") << "1" << "1012" << "BBBB R" << QStringList{"BBBB B"} << 500;
        // In state 8 the colour LED is Lampeggio's: nothing, not even the interval.
        QTest::newRow("stato 8") << "8" << "1015" << "BBBB G" << QStringList{"BBBB G", "BBBB G"} << 1;
    }
    void lampeggioC()
    {
        QFETCH(QString, stato);
        QFETCH(QString, commutatore);
        QFETCH(QString, inizio);
        QFETCH(QStringList, passi);
        StatoFinto s;
        s.valori[10] = stato;
        s.valori[9] = commutatore;
        LedFinti led;
        Imposto(led, inizio);
        Lampeggi l;
        l.Led = &led;
        l.Stato = &s;
        l.LampeggioC.setInterval(1);
        for (const QString& atteso : passi) {
            l.LampeggioC_Timer();
            QCOMPARE(Leggo(led), atteso);
        }
        // Every row starts at 1 ms, so the 1 expected for state 8 means that the handler left the
        // timer alone.
        QTEST(l.LampeggioC.interval(), "intervallo");
    }

    // Led and Stato are deliberately left unset here, so both handlers must cope with their
    // absence.
    void spentiAllAvvio()
    {
        Lampeggi l;
        QVERIFY(!l.Lampeggio.isActive() && !l.LampeggioC.isActive());
        QCOMPARE(l.Lampeggio.interval(), 500);
        QCOMPARE(l.LampeggioC.interval(), 500);
        // Without the live window a tick changes nothing and fails nothing.
        l.Lampeggio_Timer();
        l.LampeggioC_Timer();
    }
};

QTEST_MAIN(TestLampeggio)
#include "test_lampeggio.moc"
