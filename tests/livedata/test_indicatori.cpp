// The LED row, the changeover picture and the feed LED by table, and what
// they leave in the current sample for the blink timers.
#include <DatiVivi.h>
#include <Indicatori.h>
#include <Lampeggio.h>

#include <QAbstractEventDispatcher>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

using namespace colori_led;

// One object implements both interfaces, so a test can pass it twice to AggiornoCommutatore.
// Colours are plain members that a test presets before the call and reads after it.
class LedFalsi : public LedGrafici, public CommutatoreGrafici {
public:
    QColor led[4] = {Bianco, Bianco, Bianco, Bianco};
    QColor ledC = Bianco;
    // No row expects -1, so a call that never shows a picture fails the comparison.
    int cella = -1;
    QColor ColoreLed(int i) const override { return led[i]; }
    void ColoroLed(int i, const QColor& c) override { led[i] = c; }
    QColor ColoreLedC() const override { return ledC; }
    void ColoroLedC(const QColor& c) override { ledC = c; }
    void MostroCommutatore(int c) override { cella = c; }

    // One letter per LED in index order. A colour other than green or white becomes '?', so it
    // can't pass for either.
    QString riga() const
    {
        QString r;
        for (const QColor& c : led)
            r += c == Verde ? u'G' : c == Bianco ? u'W' : u'?';
        return r;
    }
};

// An event dispatcher whose timers never run: it only writes down every
// start of a timer, as "<timer name> <interval>".
class OrologioFermo : public QAbstractEventDispatcher {
public:
    // Keeps a reference, so the list must outlive the dispatcher.
    explicit OrologioFermo(QStringList& avvii) : avvii_(avvii) {}
    // The thread function never enters an event loop, so there is nothing to process and no
    // timeout can be delivered.
    bool processEvents(QEventLoop::ProcessEventsFlags) override { return false; }
    void registerSocketNotifier(QSocketNotifier*) override {}
    void unregisterSocketNotifier(QSocketNotifier*) override {}
    // QTimer registers itself on each start, and again when its interval changes while it is
    // active. Any restart therefore adds an entry, and the object name tells which timer it was.
    void registerTimer(int, qint64 intervallo, Qt::TimerType, QObject* timer) override
    {
        avvii_ << timer->objectName() + u' ' + QString::number(intervallo);
    }
    // Stops are not written down: the list compares starts only.
    bool unregisterTimer(int) override { return true; }
    bool unregisterTimers(QObject*) override { return true; }
    QList<TimerInfo> registeredTimers(QObject*) const override { return {}; }
    int remainingTime(int) override { return -1; }
    void wakeUp() override {}
    void interrupt() override {}

private:
    QStringList& avvii_;
};

// Lets the data rows hold colour words and a failed comparison print them. A colour outside the
// four comes out as "#rrggbb", which matches no row.
QString nomeColore(const QColor& c)
{
    if (c == Bianco)
        return QStringLiteral("white");
    if (c == Verde)
        return QStringLiteral("green");
    if (c == Rosso)
        return QStringLiteral("red");
    if (c == Giallo)
        return QStringLiteral("yellow");
    return c.name();
}

}  // namespace

class TestIndicatori : public QObject {
    Q_OBJECT
private slots:
    void led_data();
    void led();
    void statoUgualeNonCambiaNulla();
    void codiceLedC_data();
    void codiceLedC();
    void commutatore_data();
    void commutatore();
    void statoOttoLasciaLedC();
    void lampeggioNonRiavviato_data();
    void lampeggioNonRiavviato();
};

void TestIndicatori::led_data()
{
    QTest::addColumn<QString>("stato");
    QTest::addColumn<bool>("lampeggioAttivo");  // running before
    QTest::addColumn<QString>("riga");
    // Value 2 compares the timer with its state before the call instead of with a fixed one.
    QTest::addColumn<int>("lampeggio");  // 0 stopped, 1 running, 2 unchanged
    QTest::addColumn<int>("intervallo");
    // The preset 500 drops to 1, so a blink that starts from rest ticks after 1 ms instead of half
    // a second.
    QTest::newRow("0 starts at once") << "0" << false << "WWWW" << 1 << 1;
    QTest::newRow("6") << "6" << false << "WWWW" << 1 << 1;
    QTest::newRow("7") << "7" << false << "WWWW" << 1 << 1;
    QTest::newRow("8") << "8" << false << "WWWW" << 1 << 1;
    // Same white row as above, but the timer already runs, so 500 must survive.
    QTest::newRow("9 while running keeps its pace") << "9" << true << "WWWW" << 1 << 500;
    QTest::newRow("1") << "1" << true << "WWWW" << 0 << 500;
    // From 1 to 5, digit n lights the first n - 1 LEDs: 3 gives "GGWW".
    QTest::newRow("2") << "2" << true << "GWWW" << 0 << 500;
    QTest::newRow("3") << "3" << true << "GGWW" << 0 << 500;
    QTest::newRow("4") << "4" << true << "GGGW" << 0 << 500;
    QTest::newRow("5") << "5" << true << "GGGG" << 0 << 500;
    // "GWGW" is the pattern preset in led(), so this row proves that an unknown digit touches
    // neither LEDs nor timer.
    QTest::newRow("other digit") << "A" << true << "GWGW" << 2 << 500;
}

void TestIndicatori::led()
{
    QFETCH(QString, stato);
    QFETCH(bool, lampeggioAttivo);
    QFETCH(int, lampeggio);
    QTimer timer;
    timer.setInterval(500);
    if (lampeggioAttivo)
        timer.start();
    LedFalsi led;
    led.led[0] = led.led[2] = Verde;  // a pattern left by an earlier state
    CampioneDati c;
    // The state digit is the fourth character, hence the three blanks before it.
    c.ValoreUC[10] = QStringLiteral("   ") + stato;
    AggiornoLed(c, led, &timer);
    QTEST(led.riga(), "riga");
    if (lampeggio == 2)
        QCOMPARE(timer.isActive(), lampeggioAttivo);
    else
        QCOMPARE(timer.isActive(), lampeggio == 1);
    // Checked for stopped timers too, since a QTimer keeps its interval when stopped.
    QTEST(timer.interval(), "intervallo");
    // The applied digit is kept, left-aligned in 8, for the blink timer.
    QCOMPARE(c.ValoreFisico[10], QStringLiteral("   ") + stato + QStringLiteral("    "));
}

void TestIndicatori::statoUgualeNonCambiaNulla()
{
    // A running pattern is not restarted by the same digit in the next sample.
    QTimer timer;
    timer.setInterval(500);
    timer.start();
    LedFalsi led;
    // Applying digit 7 would turn the whole row white, so this green LED survives only if the call
    // skips the repeated digit.
    led.led[2] = Verde;
    CampioneDati c;
    c.ValoreUC[10] = QStringLiteral("   7");
    c.ValoreFisico[10] = QStringLiteral("   7    ");
    AggiornoLed(c, led, &timer);
    QCOMPARE(led.riga(), QStringLiteral("WWGW"));
    QCOMPARE(timer.interval(), 500);
    QVERIFY(timer.isActive());
    // After a reset the kept text is blank, so the first sample always applies.
    c.ValoreFisico[10] = QString(8, u' ');
    // ValoreUC[10] still holds the same 7; only the blanked kept text makes it count as new.
    AggiornoLed(c, led, &timer);
    QCOMPARE(led.riga(), QStringLiteral("WWWW"));
}

void TestIndicatori::codiceLedC_data()
{
    QTest::addColumn<int>("posizione");
    QTest::addColumn<int>("alimentazione");
    QTest::addColumn<double>("giri");
    QTest::addColumn<double>("soglia");
    QTest::addColumn<QString>("codice");
    // Position 0 gives 2 whatever the gas feed would give: the same feed and rpm at position 1
    // give 1.
    QTest::newRow("petrol") << 0 << 2 << 900.0 << 1500.0 << "2";
    QTest::newRow("auto, feed 3") << 1 << 3 << 900.0 << 1500.0 << "0";
    QTest::newRow("auto, gas, running") << 1 << 2 << 900.0 << 1500.0 << "1";
    QTest::newRow("auto, gas, stopped") << 1 << 2 << 0.0 << 1500.0 << "5";
    QTest::newRow("auto, above threshold") << 1 << 1 << 1600.0 << 1500.0 << "3";
    // The comparison is strict: 1500 against 1500 still counts as below.
    QTest::newRow("auto, at threshold") << 1 << 1 << 1500.0 << 1500.0 << "2";
    QTest::newRow("auto, below threshold") << 1 << 0 << 900.0 << 1500.0 << "2";
    QTest::newRow("auto, stopped") << 1 << 0 << 0.0 << 1500.0 << "5";
    // With a threshold of 0, 900 rpm is already above it, hence 3 and not 2.
    QTest::newRow("auto, no threshold read yet") << 1 << 1 << 900.0 << 0.0 << "3";
    QTest::newRow("gas, running") << 2 << 0 << 900.0 << 1500.0 << "1";
    QTest::newRow("gas, stopped") << 2 << 0 << 0.0 << 1500.0 << "4";
    QTest::newRow("other position") << 3 << 2 << 900.0 << 1500.0 << "0";
}

void TestIndicatori::codiceLedC()
{
    QFETCH(int, posizione);
    QFETCH(int, alimentazione);
    QFETCH(double, giri);
    QFETCH(double, soglia);
    // QTEST needs the actual value in the column's type, hence the conversion to QString.
    QTEST(QString(CodiceLedC(posizione, alimentazione, giri, soglia)), "codice");
}

void TestIndicatori::commutatore_data()
{
    QTest::addColumn<QString>("commu");  // switch character
    QTest::addColumn<QString>("alim");   // feed character
    QTest::addColumn<QString>("giri");   // physical rpm text
    QTest::addColumn<bool>("attivo");    // LampeggioC running before
    QTest::addColumn<int>("cella");
    QTest::addColumn<QString>("colore");
    QTest::addColumn<bool>("lampeggia");
    QTest::addColumn<int>("intervallo");
    QTest::newRow("padded frame: 3, 1, 1") << "1" << "3" << "     850" << false << 1 << "white" << false << 500;
    QTest::newRow("gas running") << "2" << "2" << "     850" << true << 2 << "green" << false << 500;
    // Position 2 at 0 rpm has code 4: the preset red turns white and the stopped timer starts with
    // interval 1.
    QTest::newRow("gas stopped starts at once") << "2" << "2" << "       0" << false << 2 << "white" << true << 1;
    // Also a blinking code, but the timer runs already, so the preset red and the 500 stay as they
    // are.
    QTest::newRow("blinking goes on") << "1" << "2" << "       0" << true << 1 << "red" << true << 500;
    QTest::newRow("above threshold") << "1" << "1" << "    2000" << false << 1 << "yellow" << false << 500;
    // Read as 0 rpm, position 1 gives code 5 and blinks; 2000 rpm in the row above gives steady
    // yellow.
    QTest::newRow("unreadable rpm counts 0") << "1" << "1" << "********" << false << 1 << "white" << true << 1;
    QTest::newRow("switch 7: red picture") << "7" << "2" << "     850" << false << 3 << "white" << false << 500;
    // Read as position 0, whose code 2 is steady red.
    QTest::newRow("not a digit reads 0") << "X" << "2" << "     850" << false << 0 << "red" << false << 500;
}

void TestIndicatori::commutatore()
{
    QFETCH(QString, commu);
    QFETCH(QString, alim);
    QFETCH(QString, giri);
    QFETCH(bool, attivo);
    QTimer timer;
    timer.setInterval(500);
    if (attivo)
        timer.start();
    LedFalsi led;
    led.ledC = Rosso;
    CampioneDati c;
    // Only the first character counts: "1000" must select cell 1.
    c.ValoreUC[9] = commu + QStringLiteral("000");
    c.ValoreUC[8] = alim + QStringLiteral("000");
    c.ValoreFisico[0] = giri;
    AggiornoCommutatore(c, 1500, led, led, &timer);
    QTEST(led.cella, "cella");
    QTEST(nomeColore(led.ledC), "colore");
    QTEST(timer.isActive(), "lampeggia");
    QTEST(timer.interval(), "intervallo");
    // Switch character, code and feed character are kept for the blink timer.
    QCOMPARE(c.ValoreFisico[9].at(0), commu.at(0));
    QCOMPARE(c.ValoreFisico[9].size(), 8);
    QCOMPARE(c.ValoreFisico[8].at(0), alim.at(0));
}

void TestIndicatori::statoOttoLasciaLedC()
{
    // In LED state 8 the row's timer drives the feed LED: the code is still
    // recorded, the colour and the feed LED's timer are left alone.
    QTimer timer;
    LedFalsi led;
    // Position 0 would otherwise paint the LED red, so yellow shows that the colour was not
    // written.
    led.ledC = Giallo;
    CampioneDati c;
    c.ValoreUC[9] = QStringLiteral("0000");
    c.ValoreUC[8] = QStringLiteral("2000");
    c.ValoreFisico[0] = QStringLiteral("     850");
    // This is where AggiornoLed leaves the applied digit, so within a sample it has to run before
    // AggiornoCommutatore.
    c.ValoreFisico[10] = QStringLiteral("   8    ");
    AggiornoCommutatore(c, 1500, led, led, &timer);
    QCOMPARE(led.ledC, Giallo);
    // Switch character at index 0, code at index 3, padded to 8.
    QCOMPARE(c.ValoreFisico[9], QStringLiteral("0  2    "));
    QVERIFY(!timer.isActive());
}

void TestIndicatori::lampeggioNonRiavviato_data()
{
    QTest::addColumn<QStringList>("statiLed");  // LED digit of each sample
    QTest::addColumn<QString>("commu");
    QTest::addColumn<QString>("alim");
    QTest::addColumn<QString>("giri");
    QTest::addColumn<QStringList>("avvii");
    // Digit 1 keeps the row's timer stopped, so only LampeggioC can appear in the list.
    const QStringList fermo{"1", "1", "1", "1", "1"};
    QTest::newRow("feed LED blinking green") << fermo << "2" << "0" << "       0" << QStringList{"LampeggioC 1"};
    QTest::newRow("feed LED blinking red") << fermo << "1" << "2" << "       0" << QStringList{"LampeggioC 1"};
    // The digit changes three times between blinking states, yet one start is expected. Switch 1
    // with feed 3 gives code 0, so LampeggioC never starts.
    QTest::newRow("LED row from one blink to another")
        << QStringList{"7", "9", "6", "0", "0"} << "1" << "3" << "     850" << QStringList{"Lampeggio 1"};
}

void TestIndicatori::lampeggioNonRiavviato()
{
    // Live samples come every 100 ms, faster than a blink: a blink timer
    // that runs is left running by the next samples, or it would never tick.
    QFETCH(QStringList, statiLed);
    QFETCH(QString, commu);
    QFETCH(QString, alim);
    QFETCH(QString, giri);
    QStringList avvii;
    // A separate thread is needed because a dispatcher can only be installed where none exists
    // yet, and the main thread already has one. The timers are created inside it, as a QTimer must
    // be started from its own thread.
    std::unique_ptr<QThread> filo(QThread::create([&] {
        QTimer lampeggio, lampeggioC;
        lampeggio.setObjectName(QStringLiteral("Lampeggio"));
        lampeggioC.setObjectName(QStringLiteral("LampeggioC"));
        lampeggio.setInterval(500);
        lampeggioC.setInterval(500);
        LedFalsi led;
        // One sample object serves all the rounds, so the kept texts carry over from one to the
        // next.
        CampioneDati c;
        c.ValoreUC[9] = commu + QStringLiteral("000");
        c.ValoreUC[8] = alim + QStringLiteral("000");
        c.ValoreFisico[0] = giri;
        for (const QString& stato : statiLed) {
            c.ValoreUC[10] = QStringLiteral("   ") + stato;
            AggiornoLed(c, led, &lampeggio);
            AggiornoCommutatore(c, 1500, led, led, &lampeggioC);
        }
    }));
    // Must come before start(); the thread takes ownership of the dispatcher.
    filo->setEventDispatcher(new OrologioFermo(avvii));
    filo->start();
    // The list is read only after the thread has ended, so the two never use it at once.
    QVERIFY(filo->wait(5000));
    QTEST(avvii, "avvii");
}

QTEST_GUILESS_MAIN(TestIndicatori)
#include "test_indicatori.moc"
