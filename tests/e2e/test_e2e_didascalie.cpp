// Every dialog of both programs keeps its caption whole on a title bar, in
// each of the four languages: opened as the installer opens it (every item
// of the main program's menus, the access-code window and the memory views
// from the live window's keys, the utility's menus), with the caption its
// opener gives it, its width is at least what the caption needs beside the
// bar's icon and buttons. A dialog whose caption fits keeps its own width,
// and one widened for its caption grows just enough, about its centre, and
// never past the screen.
#include "BancoComposto.h"

#include <Accesso.h>
#include <Finestre.h>
#include <Grafici.h>
#include <MenuPrincipale.h>
#include <Messaggio.h>
#include <PassWord.h>
#include <StatiComandi.h>

#include <Immagini.h>
#include <Testi.h>
#include <Utilita_V.h>

#include <Avvisi.h>
#include <Grafica.h>
#include <Profilo.h>

#include <RispostaModale.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QThreadPool>
#include <QtTest>

namespace {

// A dialog as it stood once open: its caption, its width, the width the
// caption needs, and its width and centre without a caption.
struct Vista {
    QString classe, titolo;
    int larghezza = 0, serve = 0, senzaTitolo = 0;
    int centro = 0, centroSenzaTitolo = 0;
};

// What a dialog of the programs looks like with and without its caption.
Vista Osservo(QWidget* w)
{
    Vista v;
    v.classe = QString::fromLatin1(w->metaObject()->className());
    v.titolo = w->windowTitle();
    v.larghezza = w->width();
    v.serve = LarghezzaDidascalia(w);
    v.centro = w->geometry().center().x();
    w->setWindowTitle(QString());
    v.senzaTitolo = w->width();
    v.centroSenzaTitolo = w->geometry().center().x();
    w->setWindowTitle(v.titolo);
    return v;
}

// The caption whole; the width the dialog's own where it is enough,
// otherwise just the caption's, the centre kept.
void Verifico(const QList<Vista>& viste)
{
    for (const Vista& v : viste) {
        const QString chi = v.classe + u' ' + v.titolo;
        QVERIFY2(v.larghezza >= v.serve,
                 qPrintable(chi + QStringLiteral(": %1 < %2").arg(v.larghezza).arg(v.serve)));
        QVERIFY2(v.larghezza == qMax(v.senzaTitolo, v.serve),
                 qPrintable(chi + QStringLiteral(": %1, %2 without caption").arg(v.larghezza).arg(v.senzaTitolo)));
        QVERIFY2(qAbs(v.centro - v.centroSenzaTitolo) <= 1, qPrintable(chi));
    }
}

QStringList Classi(const QList<Vista>& viste)
{
    QStringList r;
    for (const Vista& v : viste)
        if (!r.contains(v.classe))
            r << v.classe;
    return r;
}

// Closes a dialog the test has looked at: a question answered No (or its
// only button), Qt's own dialogs cancelled, every other dialog left as its
// Exit leaves it.
void Chiudo(QWidget* w)
{
    if (auto* m = qobject_cast<Messaggio*>(w)) {
        for (QPushButton* t : {m->TastoNo, m->TastoCancel, m->TastoOK})
            if (t->isVisible()) {
                t->click();
                return;
            }
    }
    if (auto* d = qobject_cast<QDialog*>(w))
        d->done(QDialog::Rejected);
}

}  // namespace

class TestDidascalie : public QObject {
    Q_OBJECT
private slots:
    void vork_data();
    void vork();
    void utilita_data();
    void utilita();
    void oltreLoSchermo();
};

void TestDidascalie::vork_data()
{
    QTest::addColumn<int>("lingua");
    QTest::newRow("italiano") << 1;
    QTest::newRow("francese") << 2;
    QTest::newRow("spagnolo") << 3;
    QTest::newRow("inglese") << 4;
}

void TestDidascalie::vork()
{
    QFETCH(int, lingua);
    BancoComposto b;
    b.app.VersioneRZT = true;  // every menu item and both memory views
    const QString ini = b.cartella.filePath("VORK.INI");
    platform::writeProfileString(ini, "IMPOSTAZIONI", "Lingua", QString::number(lingua));
    platform::writeProfileString(ini, "ACCESSO", "ChiaveRAM", CreoChiave("RAM1", QByteArray(16, 'R'), 1000));
    platform::writeProfileString(ini, "ACCESSO", "ChiaveEEPROM", CreoChiave("EE1", QByteArray(16, 'E'), 1000));
    QVERIFY(b.Pronto());
    QCOMPARE(b.app.LinguaCorrente, lingua);

    auto libero = [&] { return b.Finche([&] { return b.link->StatoComandi == StatoLibero; }, 60000); };
    QList<Vista> viste;
    QString codice;  // the access code the next access-code window takes
    RispostaModale risposta([&](QWidget* w) {
        // A window that reads the ECU as it opens ends its read first.
        QVERIFY(libero());
        if (!QByteArray(w->metaObject()->className()).startsWith('Q'))
            viste << Osservo(w);
        if (auto* p = qobject_cast<PassWord*>(w)) {
            p->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(p));
            QTest::keyClicks(p->PassW, codice);
            QTest::keyClick(p->PassW, Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return;
        }
        Chiudo(w);
    });

    const MenuPrincipale& menu = b.vork->Menu();
    const QList<QAction*> voci = QList<QAction*>{menu.MainMenu[6], menu.MainMenu[9]} + menu.MenuDati + menu.MenuEEPROM
                                 + menu.Menuprog + menu.MenuFlash + menu.MenuPunto + menu.MenuImp + menu.MenuOff
                                 + menu.MenuUtil + menu.MenuSEE + menu.MenuREE + menu.MenuSD + menu.MenuRD
                                 + menu.MenuConf;
    for (QAction* voce : voci) {
        // Not the program's end, nor the items that only open a submenu.
        if (voce == menu.MenuDati[4] || voce->isSeparator() || voce->menu() || !MenuPrincipale::Cliccabile(voce))
            continue;
        voce->trigger();
        QVERIFY2(libero(), qPrintable(voce->text()));
        if (QTest::currentTestFailed())
            return;
    }
    // The access code, then the raw view it opens, from the live window's keys.
    Grafici& g = *b.FinestraGrafici();
    for (auto [tasto, parola] : {std::pair{Qt::Key_R, "ram1"}, std::pair{Qt::Key_E, "ee1"}}) {
        codice = QString::fromLatin1(parola);
        g.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g.window()));
        g.setFocus();
        const qsizetype prima = viste.size();
        QTest::keyClick(&g, tasto, Qt::ControlModifier | Qt::AltModifier);
        QTRY_VERIFY(viste.size() >= prima + 2);
        QVERIFY(libero());
    }

    Verifico(viste);
    // The walk met the dialogs whose captions were seen cut.
    const QStringList classi = Classi(viste);
    for (const char* c : {"ConfSer", "TipoComp", "SceltaLingua", "Infor", "ProgFlash", "PassWord", "Imposta",
                          "MessaP", "LeggoRAM", "LeggoEEPROM"})
        QVERIFY2(classi.contains(QString::fromLatin1(c)), qPrintable(classi.join(u' ')));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

void TestDidascalie::utilita_data()
{
    vork_data();
}

void TestDidascalie::utilita()
{
    QFETCH(int, lingua);
    ImpostoTabellaTesti(QStringLiteral(":/testi/TESTI_UTILITA.TSV"));
    ImpostoTabellaImmagini(TabellaImmagini::Utilita);
    const auto tabelle = qScopeGuard([] {
        ImpostoTabellaTesti(QStringLiteral(":/testi/TESTI_VORK.TSV"));
        ImpostoTabellaImmagini(TabellaImmagini::Vork);
    });
    QTemporaryDir cartella;
    Applicazione app;
    app.DirProgramma = cartella.path();
    app.LinguaCorrente = lingua;
    Utilita_V w(app);
    w.Termino = [] {};
    w.Carico();
    w.show();
    QList<Vista> viste;
    RispostaModale risposta([&](QWidget* d) {
        viste << Osservo(d);
        Chiudo(d);
    });
    for (QAction* voce : w.MenuConf + QList<QAction*>{w.MainMenu[2]}) {
        const qsizetype prima = viste.size();
        voce->trigger();
        QCOMPARE(viste.size(), prima + 1);
    }
    Verifico(viste);
    QCOMPARE(Classi(viste), (QStringList{"SceltaLingua", "ConfSer", "Infor"}));
}

// A caption longer than the screen (a path in it) widens the dialog to the
// screen's free width, no further; a later short caption gives the dialog
// its own width back, about the same centre.
void TestDidascalie::oltreLoSchermo()
{
    QDialog d;
    DimensionoCentrato(&d, 3000, 2000);
    const QRect propria = d.geometry();
    const int schermo = d.screen()->availableGeometry().width();
    d.setWindowTitle(QStringLiteral("Lettura EEPROM (") + QString(400, u'W') + u')');
    QCOMPARE(d.width(), schermo);
    QCOMPARE(d.height(), propria.height());
    d.setWindowTitle(QStringLiteral("EEPROM"));
    QCOMPARE(d.width(), propria.width());
    QVERIFY(qAbs(d.geometry().center().x() - propria.center().x()) <= 1);
}

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    platform::InstalloEffettiGrafici();
    TestDidascalie t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_e2e_didascalie.moc"
