// The label editor: pages, widths covering and freeing cells across pages,
// names, Enter, and the save.
#include "FileAccorciato.h"
#include "RispostaModale.h"

#include <EditorEtichette.h>
#include <FileEtichette.h>
#include <Messaggio.h>
#include <Testi.h>

#include <Applicazione.h>
#include <Avvisi.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {
QStringList Schede()
{
    QStringList s;
    for (int p = 0; p < 11; ++p)
        s << QStringLiteral("%1H-%2H")
                 .arg(48 * p, 4, 16, QChar(u'0'))
                 .arg(qMin(48 * p + 47, 527), 4, 16, QChar(u'0'))
                 .toUpper();
    return s;
}

struct BancoEditor {
    QTemporaryDir d;
    Applicazione app;
    TabellaVariabili t;
    std::unique_ptr<EditorEtichette> e;
    int beep = 0;

    BancoEditor()
    {
        app.DirProgramma = d.path();
        app.LinguaCorrente = 1;
        platform::ImpostoBeep([this] { ++beep; });
    }
    ~BancoEditor() { platform::ImpostoBeep({}); }
    void Apro(int offset = 0)
    {
        e = std::make_unique<EditorEtichette>(app, t, NumCelle, "T553", offset, Schede(), d.filePath("CONFEE.INI"),
                                              nullptr);
        e->show();
    }
    QList<int> Codici(int da, int a) const
    {
        QList<int> r;
        for (int c = da; c <= a; ++c)
            r << t.NByte[size_t(c)];
        return r;
    }
    // The widths the shown page offers, -1 where nothing is selected.
    QList<int> Liste(int da, int a) const
    {
        QList<int> r;
        for (int k = da; k <= a; ++k)
            r << e->Larghezze[k]->currentIndex();
        return r;
    }
};
}  // namespace

class TestEditorEtichette : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { CaricoTabellaTesti("485\tT485\n170\tT170\n171\tT171\n"); }

    // Address labels, and page 11's 32 cells.
    void pagine()
    {
        BancoEditor b;
        b.Apro(64);
        QCOMPARE(b.e->Indirizzi[0]->text(), QString("0040H : "));
        b.e->CartellaEE->setCurrentIndex(1);
        QCOMPARE(b.e->Indirizzi[0]->text(), QString("0070H : "));
        b.e->CartellaEE->setCurrentIndex(10);
        QCOMPARE(b.e->Indirizzi[31]->text(), QString("023FH : "));
        QVERIFY(b.e->Nomi[31]->isVisible());
        QVERIFY(!b.e->Nomi[32]->isVisible());
        QCOMPARE(b.e->CartellaEE->tabText(10), QString("01E0H-020FH"));
    }

    // Width changes on the table and on the page, across the page's end.
    void larghezze_data()
    {
        QTest::addColumn<QList<int>>("cambi");  // pairs element of page 1, index
        QTest::addColumn<QList<int>>("attesi");  // codes of cells 44 to 52
        QTest::newRow("32 bit su 46 copre 47, 48, 49") << QList<int>{46, 3}
                                                        << QList<int>{0, 0, 3, -1, -1, -1, 0, 0, 0};
        QTest::newRow("32 bit e ritorno a 8") << QList<int>{46, 3, 46, 0} << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("16 bit su un 32 bit") << QList<int>{45, 3, 44, 1}
                                             << QList<int>{1, -1, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("32 bit su 47") << QList<int>{47, 3} << QList<int>{0, 0, 0, 3, -1, -1, -1, 0, 0};
    }
    void larghezze()
    {
        QFETCH(QList<int>, cambi);
        QFETCH(QList<int>, attesi);
        BancoEditor b;
        b.t.Nome[48] = "NOME48  ";
        b.Apro();
        for (int i = 0; i < cambi.size(); i += 2)
            b.e->Larghezze[cambi[i]]->setCurrentIndex(cambi[i + 1]);
        QCOMPARE(b.Codici(44, 52), attesi);
        QCOMPARE(b.Liste(44, 47), attesi.mid(0, 4));
        for (int k = 44; k < 48; ++k)
            QCOMPARE(b.e->Nomi[k]->isEnabled(), attesi[k - 44] >= 0);
        // Page 2 shows the cells covered from page 1 greyed, with their
        // stored names.
        b.e->CartellaEE->setCurrentIndex(1);
        QCOMPARE(b.Liste(0, 4), attesi.mid(4, 5));
        QCOMPARE(b.e->Nomi[0]->text(), QString("NOME48"));
        QCOMPARE(b.e->Nomi[0]->isEnabled(), attesi[4] >= 0);
    }

    // A hand-edited table: widths run over the next cells when a page is
    // built, and freeing them later leaves no cell covered by nothing.
    void tabellaAMano()
    {
        BancoEditor b;
        b.t.NByte[10] = 2;   // covers 11 and 12, which say otherwise
        b.t.NByte[12] = 1;   // would cover 13
        b.t.NByte[13] = -1;
        b.Apro();
        QCOMPARE(b.Codici(10, 14), (QList<int>{2, -1, -1, 0, 0}));
    }

    // Widths past the memory's last cell are refused with a beep.
    void oltreLaFine()
    {
        BancoEditor b;
        b.Apro();
        b.e->CartellaEE->setCurrentIndex(10);
        b.e->Larghezze[29]->setCurrentIndex(3);  // cell 509
        QCOMPARE(b.beep, 1);
        QCOMPARE(b.e->Larghezze[29]->currentIndex(), 0);
        QCOMPARE(b.Codici(509, 511), (QList<int>{0, 0, 0}));
        b.e->Larghezze[28]->setCurrentIndex(3);  // cell 508: fits
        QCOMPARE(b.Codici(508, 511), (QList<int>{3, -1, -1, -1}));
    }

    // Enter walks: name to width, width to the name after the variable, past
    // the page's end to the next tab, on the last page to Salva.
    void invio()
    {
        BancoEditor b;
        b.Apro();
        b.e->activateWindow();
        b.e->Larghezze[0]->setCurrentIndex(1);
        b.e->Nomi[0]->setFocus();
        QTest::keyClick(b.e->Nomi[0], Qt::Key_Return);
        QTRY_VERIFY(b.e->Larghezze[0]->hasFocus());
        QTest::keyClick(b.e->Larghezze[0], Qt::Key_Return);
        QTRY_VERIFY(b.e->Nomi[2]->hasFocus());
        QTest::keyClick(b.e->Larghezze[0], Qt::Key_A);  // typing changes no width
        QCOMPARE(b.e->Larghezze[0]->currentIndex(), 1);
        b.e->Larghezze[46]->setCurrentIndex(1);
        b.e->Larghezze[46]->setFocus();
        QTest::keyClick(b.e->Larghezze[46], Qt::Key_Return);
        QCOMPARE(b.e->CartellaEE->currentIndex(), 1);
        b.e->CartellaEE->setCurrentIndex(10);
        b.e->Larghezze[31]->setFocus();
        QTest::keyClick(b.e->Larghezze[31], Qt::Key_Return);
        QTRY_VERIFY(b.e->Salva->hasFocus());
    }

    // Names: typed names reach the table cut to 8; control and wide
    // characters never; a name of blanks is stored as blanks.
    void nomi()
    {
        BancoEditor b;
        b.Apro();
        b.e->Nomi[3]->setFocus();
        QTest::keyClicks(b.e->Nomi[3], "GiriMotore");
        QCOMPARE(b.t.Nome[3], QString("GiriMoto"));
        b.e->Nomi[4]->setFocus();
        QTest::keyClicks(b.e->Nomi[4], "a");
        QTest::sendKeyEvent(QTest::Click, b.e->Nomi[4], Qt::Key_unknown, QString::fromUtf8("\u20ac"), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, b.e->Nomi[4], Qt::Key_unknown, QStringLiteral("\x01"), Qt::NoModifier);
        QTest::keyClicks(b.e->Nomi[4], "b");
        QCOMPARE(b.t.Nome[4], QString("ab      "));
        QTest::keyClicks(b.e->Nomi[5], "   ");
        QCOMPARE(b.t.Nome[5], QString(8, u' '));
    }

    // A saved file read back and saved again is byte-identical; a covered
    // cell's name is written too.
    void salvataggio()
    {
        BancoEditor b;
        b.t.Nome[47] = "COPERTA ";
        b.Apro();
        b.e->Larghezze[46]->setCurrentIndex(1);
        b.e->Salva->click();
        QVERIFY(!b.e->isVisible());
        QFile f(b.d.filePath("CONFEE.INI"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray primo = f.readAll();
        QVERIFY(primo.contains("Nome_47=COPERTA\r\nNByte_47=-1\r\n"));
        TabellaVariabili r;
        LeggoEtichette(b.d.filePath("CONFEE.INI"), r, NumCelle);
        QVERIFY(ScrivoEtichette(b.d.filePath("CONFEE.INI"), r, NumCelle));
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), primo);
    }

    // A save that fails keeps the old file, says 485 with the file and the
    // reason (the system's, as the program's would repeat the message), and
    // stays open.
    void salvataggioFallito()
    {
        BancoEditor b;
        const QString file = b.d.filePath("CONFEE.INI");
        QVERIFY(QDir().mkdir(file));
        b.Apro();
        QStringList messaggi;
        RispostaModale r([&](QWidget* w) {
            if (auto* m = qobject_cast<Messaggio*>(w)) {
                messaggi << m->windowTitle() + u'|' + m->Segnalazione->text();
                m->TastoOK->click();
            }
        });
        b.e->Salva->click();
        QTRY_COMPARE(messaggi.size(), 1);
        const QString nativo = QDir::toNativeSeparators(file);
        QVERIFY2(ConFileAccorciato(messaggi.first(),
                                   "T171|T485\n" + nativo + ": " + QString::fromLocal8Bit(std::strerror(EISDIR)),
                                   nativo),
                 qPrintable(messaggi.first()));
        QCOMPARE(b.beep, 1);
        QVERIFY(b.e->isVisible());
        QVERIFY(QFileInfo(file).isDir());
    }
};

QTEST_MAIN(TestEditorEtichette)
#include "test_editoretichette.moc"
