// The access-code window and the check behind it: which codes open which
// view, and that no binary holds a code in clear.
#include "Falsi.h"

#include <Accesso.h>
#include <PassWord.h>
#include <VisteMemoriaProgramma.h>

#include <Grafica.h>
#include <Profilo.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// The built-in codes, spelled backwards so that this binary does not hold
// them either.
QString Rovescio(const char* s)
{
    QString r = QString::fromLatin1(s);
    std::reverse(r.begin(), r.end());
    return r;
}
}  // namespace

class TestPassWord : public QObject {
    Q_OBJECT
private slots:
    // Enter on a focused button as the programs have it.
    void initTestCase() { platform::InstalloEffettiGrafici(); }
    // The field takes letters and digits only, six at most, typed or pasted.
    void campo()
    {
        Applicazione app;
        PassWord w(app, nullptr);
        w.show();
        QTest::keyClicks(w.PassW, "a-b c.1!2345");
        QCOMPARE(w.PassW->text(), QString("abc123"));
        QCOMPARE(w.PassW->echoMode(), QLineEdit::Password);
        w.PassW->clear();
        w.PassW->insert("x y");
        QVERIFY(w.PassW->text().isEmpty() || !w.PassW->text().contains(u' '));
        QTest::keyClick(&w, Qt::Key_Escape);
        QTest::keyClick(&w, Qt::Key_F1);
        QVERIFY(w.isVisible());
    }

    void accesso_data()
    {
        QTest::addColumn<int>("vista");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<bool>("premoOK");
        QTest::addColumn<bool>("aperta");
        QTest::newRow("EEPROM minuscolo") << 0 << Rovescio("QIRVAT").toLower() << true << true;
        QTest::newRow("RAM") << 1 << Rovescio("TNELUG") << true << true;
        QTest::newRow("codice sbagliato") << 0 << "ABCDEF" << true << false;
        QTest::newRow("codice dell'altra vista") << 1 << Rovescio("QIRVAT") << true << false;
        QTest::newRow("Esci dopo il codice giusto") << 0 << Rovescio("QIRVAT") << false << false;
        QTest::newRow("vuoto") << 0 << "" << true << false;
    }
    void accesso()
    {
        QFETCH(int, vista);
        QFETCH(QString, digitato);
        QFETCH(bool, premoOK);
        QFETCH(bool, aperta);
        Banco b;
        VisteMemoriaProgramma viste(b.app, *b.c, nullptr);
        QString rimasta = QStringLiteral("(mai letta)");
        bool attiva = false;
        bool invioSuOK = false;  // Enter in the field moved the focus to OK
        // The window answered its button: Esci closed it, OK left it waiting
        // for the verdict with every control disabled.
        bool risposta = false;
        viste.PrimaDiMostrare = [&](QDialog* d) {
            QTimer::singleShot(0, d, [&, d] {
                auto* p = static_cast<PassWord*>(d);
                // Keys go where a user's go: to the active window.
                p->activateWindow();
                attiva = QTest::qWaitForWindowActive(p) && p->PassW->hasFocus();
                QTest::keyClicks(p->PassW, digitato);
                QTest::keyClick(p->PassW, Qt::Key_Return);  // to OK
                invioSuOK = p->focusWidget() == p->TastoOK;
                if (premoOK && invioSuOK)
                    QTest::keyClick(p->TastoOK, Qt::Key_Return);  // on OK it presses it
                else
                    (premoOK ? p->TastoOK : p->Esci)->click();
                risposta = premoOK && invioSuOK
                               ? p->isVisible() && !p->PassW->isEnabled() && !p->TastoOK->isEnabled()
                                     && !p->Esci->isEnabled()
                               : !p->isVisible();
                if (p->isVisible() && p->Esci->isEnabled())
                    p->Esci->click();
                rimasta = p->PassW->text();
            });
        };
        QCOMPARE(viste.ChiedoAccesso(vista == 0 ? VisteMemoria::EEPROM : VisteMemoria::RAM), aperta);
        QVERIFY(attiva);
        QVERIFY(invioSuOK);
        QVERIFY(risposta);
        QVERIFY(rimasta.isEmpty());  // the field does not keep the code
    }

    // A hash in VORK.INI replaces the built-in code.
    void codiceImpostato()
    {
        Banco b;
        platform::writeProfileString(b.app.Percorso("VORK.INI"), "ACCESSO", "ChiaveEEPROM",
                                     CreoChiave("NUOVO1", QByteArray(16, '\x5A'), 1000));
        VisteMemoriaProgramma viste(b.app, *b.c, nullptr);
        QStringList codici{Rovescio("QIRVAT"), "nuovo1"};
        QList<bool> esiti;
        viste.PrimaDiMostrare = [&](QDialog* d) {
            QTimer::singleShot(0, d, [&, d] {
                auto* p = static_cast<PassWord*>(d);
                p->PassW->setText(codici.takeFirst());
                p->TastoOK->click();
            });
        };
        esiti << viste.ChiedoAccesso(VisteMemoria::EEPROM) << viste.ChiedoAccesso(VisteMemoria::EEPROM);
        QCOMPARE(esiti, (QList<bool>{false, true}));
    }

    // Neither code stands in clear in the program or its libraries.
    void nessunCodiceInChiaro_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Vork") << QStringLiteral(VORK_PROGRAMMA);
        QTest::newRow("vork_memory_core") << QStringLiteral(VORK_LIBRERIA);
    }
    void nessunCodiceInChiaro()
    {
        QFETCH(QString, file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray tutto = f.readAll();
        for (const char* c : {"QIRVAT", "TNELUG"}) {
            const QByteArray codice = Rovescio(c).toLatin1();
            QVERIFY(!tutto.contains(codice));
            QVERIFY(!tutto.contains(codice.toLower()));
        }
    }
};

QTEST_MAIN(TestPassWord)
#include "test_password.moc"
