// The folder tree of the backup and restore windows shows the program
// folder as the window opens, and keeps it in view while the levels above
// it are read in the background, until the user moves the tree. Tab and
// Shift+Tab leave the path box of every window that has one.
#include "ArchivioProva.h"
#include "TastiElenco.h"
#include "WatchdogFinto.h"

#include <Ripri.h>
#include <Salvat.h>
#include <SalvatF.h>
#include <SalvatP.h>
#include <SceltaDestinazione.h>

#include <QLineEdit>

#include <QFileSystemModel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QTreeView>

#include <memory>

namespace {

// Whether the tree's current folder has its row inside the view.
bool InVista(const QTreeView* albero)
{
    const QRect r = albero->visualRect(albero->currentIndex());
    return r.height() > 0 && r.top() >= 0 && r.bottom() < albero->viewport()->height();
}

// Whether the levels of the fixture have been read and sorted: each folder
// on the way down after all its siblings.
bool LivelliLetti(const QTreeView* albero, const QString& base, int livelli)
{
    const auto* modello = qobject_cast<const QFileSystemModel*>(albero->model());
    QString cartella = base;
    for (int livello = 0; livello < livelli; ++livello) {
        cartella += QStringLiteral("/z%1").arg(livello);
        const QModelIndex i = modello->index(cartella);
        if (modello->rowCount(i.parent()) < 26 || i.row() != modello->rowCount(i.parent()) - 1)
            return false;
    }
    return true;
}

}  // namespace

class TestSceltaDestinazione : public QObject {
    Q_OBJECT
private slots:
    void cartellaInVista_data()
    {
        QTest::addColumn<bool>("ripristino");
        QTest::newRow("backup window") << false;
        QTest::newRow("restore window") << true;
    }
    void cartellaInVista()
    {
        QFETCH(bool, ripristino);
        ArchivioProva a;
        // A program folder many levels down, each level with folders that
        // sort before the one on the way.
        const int livelli = 10;
        QString cartella = a.base.path();
        for (int livello = 0; livello < livelli; ++livello) {
            for (int i = 0; i < 25; ++i)
                QVERIFY(QDir().mkpath(cartella + QStringLiteral("/a%1").arg(i, 2, 10, QLatin1Char('0'))));
            cartella += QStringLiteral("/z%1").arg(livello);
        }
        QVERIFY(QDir().mkpath(cartella));
        a.app.DirProgramma = cartella;
        WatchdogFinto watchdog;
        std::unique_ptr<QDialog> f;
        SceltaDestinazione* scelta = nullptr;
        if (ripristino) {
            auto* r = new Ripri(a.app, [] { return 1; }, &watchdog, nullptr);
            scelta = r->Sorgente;
            f.reset(r);
        } else {
            auto* s = new Salvat(a.app, [] { return 1; }, &watchdog, nullptr);
            scelta = s->Destinazione;
            f.reset(s);
        }
        QTreeView* albero = scelta->Directory;
        QCOMPARE(scelta->Cartella(), cartella);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QVERIFY(InVista(albero));

        // Each level read moves the folder's row down: it is in view as
        // soon as the last one has been sorted in.
        QTRY_VERIFY_WITH_TIMEOUT(LivelliLetti(albero, a.base.path(), livelli), 30000);
        QVERIFY(InVista(albero));
        QCOMPARE(scelta->Cartella(), cartella);

        // Once the user has scrolled the tree to its top, a folder read
        // later leaves it there.
        for (int i = 0; i < 1000 && albero->verticalScrollBar()->value() > 0; ++i) {
            QWheelEvent ruota(QPointF(10, 10), albero->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                              QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(albero->viewport(), &ruota);
        }
        QCOMPARE(albero->verticalScrollBar()->value(), 0);
        QVERIFY(!InVista(albero));
        auto* modello = qobject_cast<QFileSystemModel*>(albero->model());
        const QString altra = a.base.path() + QStringLiteral("/a00");
        QVERIFY(QDir().mkpath(altra + QStringLiteral("/dentro")));
        QSignalSpy letta(modello, &QFileSystemModel::directoryLoaded);
        albero->expand(modello->index(altra));
        QTRY_VERIFY_WITH_TIMEOUT(letta.contains(QVariantList{altra}), 30000);
        QCoreApplication::processEvents();
        QCOMPARE(albero->verticalScrollBar()->value(), 0);
    }

    void tabDallaCasella_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::newRow("total backup") << "Salvat";
        QTest::newRow("partial backup") << "SalvatP";
        QTest::newRow("software package save") << "SalvatF";
    }
    void tabDallaCasella()
    {
        QFETCH(QString, finestra);
        ArchivioProva a;
        WatchdogFinto watchdog;
        std::unique_ptr<QDialog> f;
        SceltaDestinazione* scelta = nullptr;
        if (finestra == "Salvat") {
            auto* s = new Salvat(a.app, [] { return 1; }, &watchdog, nullptr);
            scelta = s->Destinazione;
            f.reset(s);
        } else if (finestra == "SalvatP") {
            auto* s = new SalvatP(a.app, 1, &watchdog, nullptr);
            scelta = s->Destinazione;
            f.reset(s);
        } else {
            auto* s = new SalvatF(a.app, &watchdog, nullptr);
            scelta = s->Destinazione;
            f.reset(s);
        }
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QLineEdit* box = scelta->NomeFileS;
        const QString testo = box->text();

        // Tab into the box, then Tab out of it, and text typed then lands
        // elsewhere.
        QVERIFY(TabFinoA(box));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* dopo = QApplication::focusWidget();
        QVERIFY(dopo && dopo != box);
        QTest::keyClicks(dopo, "ab");
        QCOMPARE(box->text(), testo);

        // Shift+Tab comes back into it, and leaves it the other way.
        QTest::keyClick(dopo, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* prima = QApplication::focusWidget();
        QVERIFY(prima && prima != box && prima != dopo);
        QCOMPARE(box->text(), testo);
    }
};

QTEST_MAIN(TestSceltaDestinazione)
#include "test_sceltadestinazione.moc"
