// The access code of the raw RAM view checked while the program runs on:
// the whole composition of Vork in the RZT edition, the ECU simulator
// streaming in real time, a code setting of 2,000,000 rounds (half a
// second's work, where the settings allow twenty times as many). Between
// Enter on OK and the verdict the access-code window waits with the
// hourglass, and the live window goes on showing new values. A view
// closed, the live window's keys work again at once.
#include "BancoComposto.h"

#include <Accesso.h>
#include <Grafici.h>
#include <LeggoEEPROM.h>
#include <LeggoRAM.h>
#include <PassWord.h>

#include <Avvisi.h>
#include <Grafica.h>
#include <Profilo.h>

#include <RispostaModale.h>
#include <TastoTenuto.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QThreadPool>
#include <QtTest>

#include <map>

namespace {

// PBKDF2-HMAC-SHA256 of "PROVA1", salt sixteen bytes 5A, 2,000,000 rounds.
const QString Chiave = QStringLiteral(
    "pbkdf2-sha256$2000000$5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A$"
    "5333A7A56BA0C4FABBE8ABC64DCDF4EBF9876B7D1590C4F4FAAF11839462ABDF");

bool Clessidra()
{
    const QCursor* c = QApplication::overrideCursor();
    return platform::ClessidraVisibile() && c && c->shape() == Qt::WaitCursor;
}

}  // namespace

class TestE2EAccesso : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::InstalloEffettiGrafici(); }

    void attesa_data()
    {
        QTest::addColumn<QString>("codice");
        QTest::addColumn<bool>("chiudo");  // the link is lost while the code is checked
        QTest::addColumn<bool>("vista");
        QTest::newRow("codice giusto") << "prova1" << false << true;
        QTest::newRow("codice sbagliato") << "prova2" << false << false;
        QTest::newRow("collegamento perso durante la verifica") << "prova1" << true << false;
    }
    void attesa()
    {
        QFETCH(QString, codice);
        QFETCH(bool, chiudo);
        QFETCH(bool, vista);
        BancoComposto b;
        b.app.VersioneRZT = true;
        platform::writeProfileString(b.cartella.filePath("VORK.INI"), "ACCESSO", "ChiaveRAM", Chiave);
        QVERIFY(b.Pronto());
        Grafici& g = *b.FinestraGrafici();

        // From here the simulator and the program's tick run in real time.
        QTimer simulatore;
        QObject::connect(&simulatore, &QTimer::timeout, [&] {
            b.ora += 10;
            b.ecu.Passo();
            b.ecu.Ricevo();
        });
        simulatore.start(10);
        b.vork->Elaborazione.start();

        QPointer<PassWord> finestra;
        QStringList mostrati;  // rpm and lambda boxes while the window waits, as they change
        bool perso = false;
        QObject::connect(b.vork.get(), &Vork::Tick, &g, [&] {
            if (!finestra || !finestra->isVisible() || !Clessidra() || finestra->TastoOK->isEnabled())
                return;
            const QString ora = g.DatiMot[0]->text().trimmed() + u'|' + g.DatiMot[1]->text().trimmed();
            if (mostrati.isEmpty() || mostrati.last() != ora)
                mostrati << ora;
            if (chiudo && !perso && mostrati.size() == 2) {
                perso = true;
                b.link->AzzeroCollegamento();
            }
        });
        int vistePerte = 0;
        RispostaModale risposta([&](QWidget* w) {
            if (auto* p = qobject_cast<PassWord*>(w)) {
                finestra = p;
                p->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(p));
                QTest::keyClicks(p->PassW, codice);
                QTest::keyClick(p->PassW, Qt::Key_Return);  // to OK
                QTest::keyClick(p->TastoOK, Qt::Key_Return);  // presses it
            } else if (qobject_cast<LeggoRAM*>(w)) {
                ++vistePerte;
                w->close();
            }
        });
        g.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b.vork.get()));
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);

        QVERIFY(!finestra);  // gone once checked
        QCOMPARE(vistePerte, vista ? 1 : 0);
        // The live window went on: new values reached its boxes while the
        // code was being checked.
        QVERIFY2(mostrati.size() >= 2, qPrintable(mostrati.join(u' ')));

        // A check that outlived its window comes to nothing.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        simulatore.stop();
        b.vork->Elaborazione.stop();
        QCOMPARE(perso, chiudo);
        if (chiudo)
            QVERIFY(b.FinoAiDatiVivi());
        QVERIFY(!Clessidra());
        QVERIFY(b.vork->isEnabled());
    }

    // A raw view closed, the live window has the focus again: the other
    // view's keys work at once, without a click on the live window.
    void tastiDopoLaVista()
    {
        BancoComposto b;
        b.app.VersioneRZT = true;
        const QString ini = b.cartella.filePath("VORK.INI");
        platform::writeProfileString(ini, "ACCESSO", "ChiaveRAM", CreoChiave("RAM1", QByteArray(16, 'R'), 1000));
        platform::writeProfileString(ini, "ACCESSO", "ChiaveEEPROM", CreoChiave("EE1", QByteArray(16, 'E'), 1000));
        QVERIFY(b.Pronto());
        Grafici& g = *b.FinestraGrafici();
        QStringList aperte;
        RispostaModale risposta([&](QWidget* w) {
            if (auto* p = qobject_cast<PassWord*>(w)) {
                aperte << QStringLiteral("PassWord");
                p->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(p));
                QTest::keyClicks(p->PassW, aperte.size() == 1 ? "ram1" : "ee1");
                QTest::keyClick(p->PassW, Qt::Key_Return);  // to OK
                QTest::keyClick(p->TastoOK, Qt::Key_Return);  // presses it
            } else if (qobject_cast<LeggoRAM*>(w) || qobject_cast<LeggoEEPROM*>(w)) {
                aperte << QString::fromLatin1(w->metaObject()->className());
                w->close();
            }
        });
        // The installer clicks the live window, then uses its keys.
        b.vork->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b.vork.get()));
        QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(g.hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
        QTRY_COMPARE(aperte, (QStringList{"PassWord", "LeggoRAM"}));
        QTRY_COMPARE(QApplication::focusWidget(), &g);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
        QTRY_COMPARE(aperte, (QStringList{"PassWord", "LeggoRAM", "PassWord", "LeggoEEPROM"}));
        QTRY_COMPARE(QApplication::focusWidget(), &g);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    // A menu opened and closed by keys leaves the main window's focus on its
    // menu bar, or on no control: the raw views' keys still work.
    void tastiDopoUnMenu_data()
    {
        QTest::addColumn<QStringList>("tasti");
        QTest::newRow("a menu by Alt and its letter, Esc") << QStringList{"menu", "Esc"};
        QTest::newRow("a menu by Alt and its letter, Esc, Esc") << QStringList{"menu", "Esc", "Esc"};
        QTest::newRow("a menu by Alt and its letter, Right, Esc") << QStringList{"menu", "Right", "Esc"};
        QTest::newRow("the menu bar by Alt alone, Esc") << QStringList{"Alt", "Esc"};
        QTest::newRow("the menu bar by Alt alone, Down, Esc, Esc") << QStringList{"Alt", "Down", "Esc", "Esc"};
    }
    void tastiDopoUnMenu()
    {
        QFETCH(QStringList, tasti);
        BancoComposto b;
        b.app.VersioneRZT = true;
        QVERIFY(b.Pronto());
        QStringList aperte;
        RispostaModale risposta([&](QWidget* w) {
            aperte << QString::fromLatin1(w->metaObject()->className());
            if (auto* p = qobject_cast<PassWord*>(w))
                p->Esci->click();  // no code: no view
            else
                w->close();
        });
        b.vork->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b.vork.get()));
        QAction* menu = nullptr;
        for (QAction* a : b.vork->menuBar()->actions())
            if (!menu && a->isVisible() && a->isEnabled() && a->menu())
                menu = a;
        QVERIFY(menu);
        const QKeySequence lettera = QKeySequence::mnemonic(menu->text());
        QVERIFY(!lettera.isEmpty());
        const std::map<QString, Qt::Key> nomi{
            {"Esc", Qt::Key_Escape}, {"Right", Qt::Key_Right}, {"Down", Qt::Key_Down}, {"Alt", Qt::Key_Alt}};
        for (const QString& t : tasti) {
            if (t == u"menu") {
                QTest::keySequence(TastoTenuto::Destinatario(), lettera);
                QTRY_VERIFY(QApplication::activePopupWidget());
            } else {
                QTest::keyClick(TastoTenuto::Destinatario(), nomi.at(t));
            }
        }
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(aperte.isEmpty());
        QTest::keyClick(TastoTenuto::Destinatario(), Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
        QTRY_COMPARE(aperte, QStringList{"PassWord"});
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    TestE2EAccesso t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_e2e_accesso.moc"
