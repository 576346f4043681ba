// The string tables of both programs as shipped: every entry present in the
// four languages, the menus' access keys, and the shape of the texts that the
// windows rely on (blanks, line breaks, separators, field widths).
#include "BasiVuote.h"

#include <Applicazione.h>
#include <Testi.h>

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

const QString TabellaVork = QStringLiteral(":/testi/TESTI_VORK.TSV");
const QString TabellaUtilita = QStringLiteral(":/testi/TESTI_UTILITA.TSV");

QString testo(int base, int lingua)
{
    return TestoLingua(base + 1000 * (lingua - 1));
}

// Access key of a caption: the character after a single "&"; none when the
// caption has no "&" or more than one.
QChar tastoAccesso(const QString& caption)
{
    QChar tasto;
    int quanti = 0;
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        tasto = caption[i + 1].toLower();
        ++quanti;
    }
    return quanti == 1 ? tasto : QChar();
}

struct Gruppo {
    const char* nome;
    QList<int> voci;
    QList<int> maiAbilitate;  // items that stay greyed for the whole run
};

QList<int> da(int primo, int ultimo)
{
    QList<int> l;
    for (int n = primo; n <= ultimo; ++n)
        l.append(n);
    return l;
}

// Menus of the main window, of the two memory views, and the buttons with
// access keys that share a page.
const QList<Gruppo>& gruppiVork()
{
    static const QList<Gruppo> g{
        {"MainMenu", da(103, 112), {}},
        {"MenuDati", da(113, 117), {}},
        {"MenuEEPROM", da(118, 121), {}},
        {"Menuprog", da(122, 123), {}},
        {"MenuPunto", da(124, 133), {}},
        {"MenuOff", da(134, 137), {}},
        {"MenuUtil", da(138, 147), {145, 147}},
        {"MenuSEE/REE/SD/RD", da(148, 149), {}},
        {"MenuConf", da(150, 152), {}},
        {"MenuImp", da(153, 165), {}},
        {"MenuFlash", da(166, 169), {}},
        {"LeggoEEPROM MenuF", da(537, 544), {}},
        {"LeggoRAM MenuF", da(562, 565), {}},
        {"LeggoRAM MenuL", da(566, 567), {}},
        {"MessaP lambda page", {596, 597}, {}},
        {"MessaP full-load page", da(399, 402), {}},
        {"MessaP pump page", {415, 416}, {}},
        {"Imposta tank page", {446, 447}, {}},
    };
    return g;
}

const QList<Gruppo>& gruppiUtilita()
{
    static const QList<Gruppo> g{
        {"MainMenu", da(103, 105), {}},
        {"MenuDati", {106}, {}},
        {"MenuConf", da(107, 108), {}},
    };
    return g;
}

void verificoTasti(const QList<Gruppo>& gruppi)
{
    for (int lingua = 1; lingua <= 4; ++lingua) {
        for (const Gruppo& g : gruppi) {
            QHash<QChar, int> usati;
            for (int base : g.voci) {
                const QString t = testo(base, lingua);
                if (t == u"-")
                    continue;
                const QChar tasto = tastoAccesso(t);
                QVERIFY2(tasto.isLetterOrNumber(),
                         qPrintable(QStringLiteral("%1 in language %2: \"%3\" needs one access key")
                                        .arg(base).arg(lingua).arg(t)));
                if (g.maiAbilitate.contains(base))
                    continue;
                QVERIFY2(!usati.contains(tasto),
                         qPrintable(QStringLiteral("%1, language %2: %3 and %4 share the key %5")
                                        .arg(QLatin1String(g.nome)).arg(lingua)
                                        .arg(usati.value(tasto)).arg(base).arg(tasto)));
                usati.insert(tasto, base);
            }
        }
    }
}

}  // namespace

class TestTabelleTesti : public QObject {
    Q_OBJECT
private slots:
    void init() { ImpostoTabellaTesti(TabellaVork); }
    void cleanupTestCase() { ImpostoTabellaTesti(TabellaVork); }

    // Every base 101 to 713 has a text in each language, or is listed as
    // empty on purpose and then empty in each language.
    void tabellaVorkCompleta()
    {
        const QSet<int> vuote = BasiVuote(TabellaVork);
        QVERIFY(!vuote.isEmpty());
        for (int base = 101; base <= 713; ++base) {
            for (int lingua = 1; lingua <= 4; ++lingua) {
                const QString t = testo(base, lingua);
                if (vuote.contains(base))
                    QVERIFY2(t.isEmpty(), qPrintable(QString::number(base)));
                else
                    QVERIFY2(!t.isEmpty(), qPrintable(QStringLiteral("%1 language %2").arg(base).arg(lingua)));
            }
        }
        for (int lingua = 1; lingua <= 4; ++lingua) {
            QVERIFY(testo(100, lingua).isEmpty());
            QVERIFY(testo(714, lingua).isEmpty());
        }
    }

    void tabellaUtilitaCompleta()
    {
        ImpostoTabellaTesti(TabellaUtilita);
        // 198 to 203: the reasons of a failed settings write; 204: a program
        // folder that cannot be written.
        for (int base = 101; base <= 204; ++base)
            for (int lingua = 1; lingua <= 4; ++lingua)
                QVERIFY2(!testo(base, lingua).isEmpty(),
                         qPrintable(QStringLiteral("%1 language %2").arg(base).arg(lingua)));
        QVERIFY(testo(205, 1).isEmpty());
    }

    // Texts the windows take as they stand, in both programs.
    void voci_data()
    {
        QTest::addColumn<bool>("utilita");
        QTest::addColumn<int>("lingua");
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("Spanish 669 is 2669") << false << 3 << 669 << QString("Error en la configuración de la puerta serial");
        QTest::newRow("no entry 800") << false << 3 << 800 << QString();
        QTest::newRow("window title") << false << 1 << 101 << QString("INTERFACCIA VORK");
        QTest::newRow("English window title") << false << 4 << 101 << QString("VORK INTERFACE");
        QTest::newRow("trailing blank") << false << 1 << 118 << QString("Salvataggio su &file ");
        QTest::newRow("two blanks before the colon") << false << 1 << 307 << QString("Riduttore tipo  : ");
        QTest::newRow("leading line break") << false << 1 << 448 << QString("\nReset motorino : ");
        QTest::newRow("leading and trailing blank") << false << 1 << 241 << QString(" T.P.S. ");
        QTest::newRow("English backup submenu") << false << 4 << 149 << QString("&Partial");
        QTest::newRow("separator of the RAM view") << false << 2 << 564 << QString("-");
        QTest::newRow("control-frequency check") << false << 1 << 624
                                                    << QString("Valori di frequenza di controllo non corretti!");
        QTest::newRow("utility French title") << true << 2 << 101 << QString("UTILITAIRES INTERFACE VORK");
        QTest::newRow("utility French menu") << true << 2 << 104 << QString("Confi&guration");
        QTest::newRow("utility unused base") << true << 3 << 150 << QString("-");
        QTest::newRow("utility error title") << true << 1 << 171 << QString("ERRORE!");
        QTest::newRow("utility Spanish odd") << true << 3 << 197 << QString("Impar");
    }
    void voci()
    {
        QFETCH(bool, utilita);
        QFETCH(int, lingua);
        QFETCH(int, base);
        QFETCH(QString, atteso);
        if (utilita)
            ImpostoTabellaTesti(TabellaUtilita);
        Applicazione app;
        app.LinguaCorrente = lingua;
        QCOMPARE(app.Testo(base), atteso);
    }

    // Windows place captions by their blanks and line breaks and treat "-"
    // as a separator, so every language must keep them where the Italian
    // has them. The files and reports take the texts as single bytes.
    void formaComuneAlleLingue_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<int>("ultima");
        QTest::addColumn<QList<int>>("bordiLiberi");  // used trimmed: blanks may differ
        QTest::newRow("Vork") << TabellaVork << 713 << QList<int>{};
        QTest::newRow("Utilita_VORK") << TabellaUtilita << 197 << QList<int>{175};
    }
    void formaComuneAlleLingue()
    {
        QFETCH(QString, tabella);
        QFETCH(int, ultima);
        QFETCH(QList<int>, bordiLiberi);
        ImpostoTabellaTesti(tabella);
        for (int base = 101; base <= ultima; ++base) {
            const QString it = testo(base, 1);
            if (it.isEmpty())
                continue;
            for (int lingua = 1; lingua <= 4; ++lingua) {
                const QString t = testo(base, lingua);
                const QString dove = QStringLiteral("%1 language %2: \"%3\"").arg(base).arg(lingua).arg(t);
                QVERIFY2((t == u"-") == (it == u"-"), qPrintable(dove));
                QVERIFY2(t.startsWith(u'\n') == it.startsWith(u'\n'), qPrintable(dove));
                if (!bordiLiberi.contains(base)) {
                    QVERIFY2(t.startsWith(u' ') == it.startsWith(u' '), qPrintable(dove));
                    QVERIFY2(t.endsWith(u' ') == it.endsWith(u' '), qPrintable(dove));
                }
                for (QChar c : t)
                    QVERIFY2(c.unicode() < 256 && c != u'\t', qPrintable(dove));
            }
        }
    }

    // Code texts shown in the 8-character value fields of the live window
    // and the calibration views.
    void testiDiCodiceInOttoCaratteri()
    {
        const QList<int> codici = da(366, 369) + da(467, 469) + da(520, 526);
        for (int base : codici)
            for (int lingua = 1; lingua <= 4; ++lingua)
                QVERIFY2(testo(base, lingua).size() <= 8,
                         qPrintable(QStringLiteral("%1: \"%2\"").arg(base + 1000 * (lingua - 1)).arg(testo(base, lingua))));
    }

    void tastiDiAccessoVork() { verificoTasti(gruppiVork()); }

    void tastiDiAccessoUtilita()
    {
        ImpostoTabellaTesti(TabellaUtilita);
        verificoTasti(gruppiUtilita());
    }

    void tastoAccessoLetto()
    {
        QCOMPARE(tastoAccesso("Ac&quisizione"), QChar(u'q'));
        QCOMPARE(tastoAccesso("&Utilita'"), QChar(u'u'));
        QCOMPARE(tastoAccesso("Nessuno"), QChar());
        QCOMPARE(tastoAccesso("&Due &tasti"), QChar());
        QCOMPARE(tastoAccesso("A && &B"), QChar(u'b'));
    }
};

QTEST_APPLESS_MAIN(TestTabelleTesti)
#include "test_tabelle_testi.moc"
