// A file named with its reason in a label of fixed room: the reason whole,
// the path shortened in its middle with the file's own name kept, fitted
// again whenever the label's width or font changes, and left alone once
// another text has taken the label.
#include "FileAccorciato.h"

#include <EtichettaFile.h>

#include <QLabel>
#include <QtTest>

#include <cmath>

namespace {

const QString Messaggio = QStringLiteral("Erreur d'accès au chemin/fichier");
const QString File = QStringLiteral(
    "/home/installatore/VORK/ARCHIVI/EEPROM/VEICOLI COMMERCIALI LEGGERI SA DIVISIONE FURGONI E/"
    "FURGONE 2.0 BIFUEL PASSO LUNGO NOVE POSTI TETTO AL/LONGFIFO1.VRK");
const QString Motivo = QStringLiteral("Périphérique non disponible");
const QString Coda = QStringLiteral(": ") + Motivo;

int Larghezza(const QLabel& l, const QString& testo)
{
    return int(std::ceil(QFontMetricsF(l.font()).horizontalAdvance(testo)));
}

// The file and its reason, as one line.
QString Riga(const QLabel& l)
{
    return RigaDelFile(l.text());
}

}  // namespace

class TestEtichettaFile : public QObject {
    Q_OBJECT
private slots:
    // The room, as the width of a sample line in the label's own font. The
    // folders give way first; where the name and the reason do not fit one
    // line, the reason takes the next (at once in a label that wraps its
    // text, as it grows to it); a name too long for a line of its own loses
    // its middle last. The reason is never cut.
    void spazio_data()
    {
        QTest::addColumn<QString>("campione");
        QTest::addColumn<bool>("avvolge");  // the label wraps its text
        QTest::addColumn<QString>("file");  // how the file shows: "intero", "cartelle", "nome"
        QTest::addColumn<bool>("aCapo");    // the reason on a line of its own
        const QString cartelle = QStringLiteral("/home/i\u2026/LONGFIFO1.VRK");
        QTest::newRow("room for the whole path") << File + Coda << false << "intero" << false;
        QTest::newRow("the folders shortened") << cartelle + Coda << false << "cartelle" << false;
        QTest::newRow("the reason on a line of its own") << cartelle + ":" << false << "cartelle" << true;
        QTest::newRow("the name shortened too") << QStringLiteral("\u2026/LONG\u2026.VRK:") << false << "nome" << true;
        QTest::newRow("wrapping: the whole path on its line") << File + ":" << true << "intero" << true;
        QTest::newRow("wrapping: the folders shortened on their line") << cartelle + Coda << true << "cartelle" << true;
    }
    void spazio()
    {
        QFETCH(QString, campione);
        QFETCH(bool, avvolge);
        QFETCH(QString, file);
        QFETCH(bool, aCapo);
        QLabel l;
        l.setAlignment(Qt::AlignCenter);
        l.setWordWrap(avvolge);
        l.setFixedWidth(Larghezza(l, campione));
        MostroTestoFile(&l, TestoFile(Messaggio, File, Motivo));
        const QStringList righe = l.text().split(u'\n');
        QCOMPARE(righe.size(), aCapo ? 3 : 2);
        QCOMPARE(righe[0], Messaggio);
        QCOMPARE(aCapo ? righe[2] : righe[1].section(QStringLiteral(": "), -1), Motivo);
        const QString mostrato = aCapo ? righe[1].chopped(1) : FileDellaRiga(righe[1]);
        if (file == u"intero") {
            QCOMPARE(mostrato, File);
        } else if (file == u"cartelle") {
            QVERIFY2(mostrato != File && FileAccorciato(mostrato, File), qPrintable(mostrato));
        } else {
            // Its ends stay: the start of the name and the extension.
            QVERIFY2(mostrato.startsWith(QStringLiteral("\u2026/L")) && mostrato.endsWith(QStringLiteral(".VRK"))
                         && mostrato.count(QChar(0x2026)) == 2,
                     qPrintable(mostrato));
        }
        // The file's line within the width; the reason's own line is the
        // label's to wrap where even it is wider.
        QVERIFY2(QFontMetricsF(l.font()).horizontalAdvance(righe[1]) <= l.contentsRect().width(),
                 qPrintable(righe[1]));
    }

    // Shown, the label follows its width and its font; once another text
    // has taken it, a resize leaves that text alone.
    void ridimensiono()
    {
        QLabel l;
        l.setAlignment(Qt::AlignCenter);
        l.resize(Larghezza(l, File + Coda) + 10, 60);
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        MostroTestoFile(&l, TestoFile(Messaggio, File, Motivo));
        QCOMPARE(Riga(l), File + Coda);

        l.resize(l.width() / 2, l.height());
        QTRY_VERIFY2(FileDellaRiga(Riga(l)) != File, qPrintable(Riga(l)));
        QVERIFY(Riga(l).endsWith(Coda));
        QVERIFY(FileAccorciato(FileDellaRiga(Riga(l)), File));
        QVERIFY2(RigheNellEtichetta(l), qPrintable(Riga(l)));

        // A larger font on the same width shortens it further.
        const QString prima = Riga(l);
        QFont grande = l.font();
        grande.setPointSizeF(grande.pointSizeF() * 1.5);
        l.setFont(grande);
        QVERIFY2(Riga(l).size() < prima.size(), qPrintable(Riga(l)));
        QVERIFY(Riga(l).endsWith(Coda));
        QVERIFY2(RigheNellEtichetta(l), qPrintable(Riga(l)));

        l.setFont(QFont());
        l.resize(Larghezza(l, File + Coda) + 10, l.height());
        QTRY_COMPARE(Riga(l), File + Coda);

        l.setText(QStringLiteral("Altro"));
        l.resize(l.width() / 3, l.height());
        QCoreApplication::processEvents();
        QCOMPARE(l.text(), QStringLiteral("Altro"));
        // A message that names no file is shown as it is.
        MostroTestoFile(&l, TestoFile(Messaggio));
        QCOMPARE(l.text(), Messaggio);
    }
};

QTEST_MAIN(TestEtichettaFile)
#include "test_etichettafile.moc"
