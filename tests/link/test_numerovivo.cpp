// The rule for a live number, shared by the link and the live window, by
// table: the texts the live sample holds and the raw fields of a frame.
#include <NumeroVivo.h>

#include <QTest>

// Runs each text through both overloads, wide characters and bytes, which must accept and refuse
// the same input. The accepted form is leading spaces, an optional minus, then digits only.
class TestNumeroVivo : public QObject {
    Q_OBJECT
private slots:
    void numeroVivo_data();
    void numeroVivo();
};

void TestNumeroVivo::numeroVivo_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("numero");
    QTest::addColumn<double>("valore");
    // Accepted texts keep their padding: here five spaces precede the digits in an eight-character
    // field.
    QTest::newRow("physical rpm") << QStringLiteral("     850") << true << 850.0;
    QTest::newRow("ECU text") << QStringLiteral(" 128") << true << 128.0;
    QTest::newRow("zero") << QStringLiteral("       0") << true << 0.0;
    QTest::newRow("negative") << QStringLiteral("     -12") << true << -12.0;
    QTest::newRow("unreadable ECU") << QStringLiteral("****") << false << 0.0;
    QTest::newRow("unreadable physical") << QStringLiteral("********") << false << 0.0;
    QTest::newRow("zone name") << QStringLiteral("NORMALE ") << false << 0.0;
    // A field of spaces alone must be refused, not read as 0, or it would look like the "zero" row
    // above.
    QTest::newRow("blank") << QStringLiteral("        ") << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("exponent") << QStringLiteral("9E+99") << false << 0.0;
    QTest::newRow("exponent D") << QStringLiteral("1D300") << false << 0.0;
    QTest::newRow("decimal point") << QStringLiteral("  12.5") << false << 0.0;
    QTest::newRow("hexadecimal") << QStringLiteral("&HFF") << false << 0.0;
    QTest::newRow("plus sign") << QStringLiteral("+5") << false << 0.0;
    // Spaces count as padding only before the number; removing them throughout would turn this
    // into 12.
    QTest::newRow("inner blank") << QStringLiteral("1 2") << false << 0.0;
    QTest::newRow("minus alone") << QStringLiteral("   -") << false << 0.0;
    // Raw 4-character fields of a live frame.
    QTest::newRow("rpm field") << QStringLiteral("0850") << true << 850.0;
    // The zero after the minus is plain padding: the digits 050 are read in base ten, giving -50
    // and not octal -40.
    QTest::newRow("rpm field negative") << QStringLiteral("-050") << true << -50.0;
    // Four characters are enough for an exponent: taken as one, this field would become
    // 10,000,000,000 rpm.
    QTest::newRow("rpm field exponent") << QStringLiteral("1E10") << false << 0.0;
    QTest::newRow("rpm field signed exponent") << QStringLiteral("9E+5") << false << 0.0;
    QTest::newRow("rpm field hexadecimal") << QStringLiteral("&H1F") << false << 0.0;
    QTest::newRow("rpm field octal") << QStringLiteral("&O17") << false << 0.0;
    QTest::newRow("rpm field decimal") << QStringLiteral("12.5") << false << 0.0;
    QTest::newRow("rpm field decimal comma") << QStringLiteral("12,5") << false << 0.0;
    QTest::newRow("rpm field leading point") << QStringLiteral(".500") << false << 0.0;
    QTest::newRow("rpm field letters") << QStringLiteral("ABCD") << false << 0.0;
    QTest::newRow("minus inside") << QStringLiteral("1-50") << false << 0.0;
    // Only the space character is padding. Trimming general whitespace would drop the tab and
    // wrongly yield 850.
    QTest::newRow("tab around") << QStringLiteral("\t850") << false << 0.0;
}

void TestNumeroVivo::numeroVivo()
{
    QFETCH(QString, testo);
    QFETCH(bool, numero);
    QFETCH(double, valore);
    // No row expects -1, so an accepted number whose value was never stored fails the comparison.
    // Refused rows compare only the result, and their 0.0 is a filler.
    double v = -1;
    QCOMPARE(NumeroVivo(QStringView(testo), &v), numero);
    if (numero)
        QCOMPARE(v, valore);
    // The texts are all ASCII, so the conversion loses nothing. The array needs a name because
    // QByteArrayView does not own the bytes it points to.
    const QByteArray byte = testo.toLatin1();
    QCOMPARE(NumeroVivo(QByteArrayView(byte), &v), numero);
    if (numero)
        QCOMPARE(v, valore);
}

QTEST_APPLESS_MAIN(TestNumeroVivo)
#include "test_numerovivo.moc"
