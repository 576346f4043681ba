// What a link loss closes: the windows the program opened over its main
// window, and no others. The sweep is the real main window's, the windows
// the real ones, each opened the way the program opens it.
#include "RispostaModale.h"

#include <Applicazione.h>
#include <Comandi.h>
#include <ConfSer.h>
#include <Impostazioni.h>
#include <LeggoIn.h>
#include <MenuPrincipale.h>
#include <Messaggio.h>
#include <Vork.h>

#include <Avvisi.h>
#include <PortaComm.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

enum class Apertura {
    Compito,          // a task window opened by a command
    BoxDelCompito,    // a task window and the box it asks
    BoxPrincipale,    // a box asked by the main window
    Seriale,          // the serial dialog, its refused save's system box open
    DomandaSeriale,   // the serial dialog asking whether to save
    Archivio,         // a window that works on the archive alone
    BoxArchivio,      // that window and the box it asks
};

// The visible windows but the main window, by class, sorted.
QStringList Visibili(const QWidget* principale)
{
    QStringList r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != principale && w->isVisible())
            r << QString::fromLatin1(w->metaObject()->className());
    r.sort();
    return r;
}

struct Banco {
    QTemporaryDir d;
    Applicazione app;
    platform::PortaComm porta{d.path()};
    std::unique_ptr<Vork> vork;
    Banco()
    {
        app.DirProgramma = d.path();
        app.LinguaCorrente = 1;
        // A port that cannot be opened: its name leads nowhere.
        QFile::link(d.filePath("manca"), d.filePath("COM3"));
        CreoConfSeriale(app);
        vork = std::make_unique<Vork>(app, porta);
        vork->show();
    }
};

// Counts the focus events of a control.
class AlFuoco : public QObject {
public:
    AlFuoco(QWidget* controllo, int* conteggio) : conteggio_(conteggio) { controllo->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            ++*conteggio_;
        return false;
    }

private:
    int* conteggio_;
};

}  // namespace

Q_DECLARE_METATYPE(Apertura)
Q_DECLARE_METATYPE(FinestreAperte::Uso)

class TestFinestreAperte : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        platform::ImpostoBeep([] {});
        // The system box as on a screen: a modal box of its own.
        platform::ImpostoMessaggioSistema([](const QString& testo, const QString& titolo) {
            QMessageBox box(QMessageBox::NoIcon, titolo, testo, QMessageBox::Ok);
            box.exec();
        });
    }
    void cleanup() { platform::ImpostoMessaggioSistema({}); }

    void perditaCollegamento_data()
    {
        QTest::addColumn<Apertura>("apertura");
        QTest::addColumn<QStringList>("restano");
        QTest::newRow("task window") << Apertura::Compito << QStringList();
        QTest::newRow("task window and its box") << Apertura::BoxDelCompito << QStringList();
        QTest::newRow("box of the main window") << Apertura::BoxPrincipale << QStringList();
        QTest::newRow("serial dialog and the system box of its refused save")
            << Apertura::Seriale << QStringList{"ConfSer", "QMessageBox"};
        QTest::newRow("serial dialog and its save question")
            << Apertura::DomandaSeriale << QStringList{"ConfSer", "Messaggio"};
        QTest::newRow("off-line editor") << Apertura::Archivio << QStringList{"QDialog"};
        QTest::newRow("off-line editor and its box") << Apertura::BoxArchivio << QStringList{"Messaggio", "QDialog"};
    }
    void perditaCollegamento()
    {
        QFETCH(Apertura, apertura);
        QFETCH(QStringList, restano);
        Banco b;
        Vork& vork = *b.vork;
        Comandi& comandi = vork.Comando();
        comandi.Collego(Finestra::Ident, [](QWidget* genitore) {
            auto* d = new QDialog(genitore);
            d->setObjectName(QStringLiteral("Ident"));
            return d;
        });
        comandi.Collego(Finestra::MessaPOff, [](QWidget* genitore) {
            auto* d = new QDialog(genitore);
            d->setObjectName(QStringLiteral("MessaPOff"));
            return d;
        });

        bool chiuso = false;
        QStringList dopo;
        QStringList aperteAlTaglio;
        // Opens the scenario's windows one inside the other; at the innermost
        // one the link is lost, then whatever stayed open is closed by hand.
        RispostaModale risposta([&](QWidget* w) {
            if (chiuso) {
                if (auto* box = qobject_cast<QMessageBox*>(w))
                    box->button(QMessageBox::Ok)->click();
                else if (auto* m = qobject_cast<Messaggio*>(w))
                    m->TastoNo->click();
                else if (auto* c = qobject_cast<ConfSer*>(w))
                    c->Esci->click();
                else if (w->objectName() == u"MessaPOff")
                    static_cast<QDialog*>(w)->done(QDialog::Rejected);
                return;
            }
            const bool interno = (apertura == Apertura::Compito && w->objectName() == u"Ident")
                                 || (apertura == Apertura::Archivio && w->objectName() == u"MessaPOff")
                                 || qobject_cast<Messaggio*>(w) || qobject_cast<QMessageBox*>(w);
            if (interno) {
                aperteAlTaglio = Visibili(&vork);
                vork.ChiudoSecondarie();
                chiuso = true;
                dopo = Visibili(&vork);
                // What stayed is answered from here on.
                if (auto* box = qobject_cast<QMessageBox*>(w))
                    box->button(QMessageBox::Ok)->click();
                else if (auto* m = qobject_cast<Messaggio*>(w); m && m->isVisible())
                    m->TastoNo->click();
                else if (w->objectName() == u"MessaPOff")
                    static_cast<QDialog*>(w)->done(QDialog::Rejected);
            } else if (w->objectName() == u"Ident" || w->objectName() == u"MessaPOff") {
                MostroMessaggio(b.app, w, QStringLiteral("?"), 36, QStringLiteral("!"), 4);
            } else if (auto* c = qobject_cast<ConfSer*>(w)) {
                c->Seriali->setCurrentIndex(c->Seriali->findText(QStringLiteral("COM3")));
                if (apertura == Apertura::Seriale) {
                    c->Salva->click();
                } else {
                    c->Modificato = true;
                    c->Esci->click();
                }
            }
        });

        switch (apertura) {
        case Apertura::Compito:
        case Apertura::BoxDelCompito: comandi.MenuImp_Click(int(vork.Menu().MenuImp.size()) - 1); break;
        case Apertura::BoxPrincipale:
            QCOMPARE(MostroMessaggio(b.app, &vork, QStringLiteral("?"), 36, QStringLiteral("!"), 4), 0);
            break;
        case Apertura::Seriale:
        case Apertura::DomandaSeriale: comandi.MenuConf_Click(1); break;
        case Apertura::Archivio:
        case Apertura::BoxArchivio: comandi.MenuOff_Click(3); break;
        }
        QVERIFY(chiuso);
        QVERIFY2(aperteAlTaglio.size() > restano.size() || !restano.isEmpty(), qPrintable(aperteAlTaglio.join(u',')));
        QCOMPARE(dopo, restano);
        QTRY_COMPARE(Visibili(&vork), QStringList());
    }

    // The initial read disables the main window and every window over it
    // that goes with the link; one that works on the archive alone keeps
    // its state, its focus and its keys, and sees no focus change. The
    // read's window goes at a link loss, the main window enabled again.
    void letturaIniziale_data()
    {
        QTest::addColumn<bool>("finestra");  // a window is open over the main window
        QTest::addColumn<FinestreAperte::Uso>("uso");
        QTest::addColumn<bool>("abilitata");  // before the read
        QTest::newRow("main window alone") << false << FinestreAperte::Uso::File << true;
        QTest::newRow("window of the archive") << true << FinestreAperte::Uso::File << true;
        QTest::newRow("window of the archive at work") << true << FinestreAperte::Uso::File << false;
        QTest::newRow("window of the ECU") << true << FinestreAperte::Uso::Centralina << true;
    }
    void letturaIniziale()
    {
        QFETCH(bool, finestra);
        QFETCH(FinestreAperte::Uso, uso);
        QFETCH(bool, abilitata);
        Banco b;
        QDialog sopra(b.vork.get());
        auto* campo = new QLineEdit(&sopra);
        int eventiFuoco = 0;
        AlFuoco spia(campo, &eventiFuoco);
        if (finestra) {
            b.app.Aperte.Apro(&sopra, uso);
            sopra.show();
            sopra.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&sopra));
            campo->setFocus();
            QCOMPARE(QApplication::focusWidget(), campo);
            sopra.setEnabled(abilitata);
            eventiFuoco = 0;
        }
        const bool resta = finestra && uso == FinestreAperte::Uso::File;

        ServiziMemoriaProgramma memoria(b.app, b.vork.get());
        QPointer<LeggoIn> leggo = static_cast<LeggoIn*>(memoria.AproLeggoIn());
        QVERIFY(leggo && leggo->isVisible() && leggo->isEnabled());
        QVERIFY(!b.vork->isEnabled());
        QVERIFY(!b.vork->centralWidget()->isEnabled());
        if (finestra) {
            QCOMPARE(sopra.isEnabled(), resta && abilitata);
            QCOMPARE(campo->isEnabled(), resta && abilitata);
            if (resta && abilitata) {
                QCOMPARE(sopra.focusWidget(), campo);
                QCOMPARE(eventiFuoco, 0);
                QTest::keyClicks(campo, "ab");
                QCOMPARE(campo->text(), QStringLiteral("ab"));
            }
        }

        b.vork->ChiudoSecondarie();
        QVERIFY(!leggo || !leggo->isVisible());
        QVERIFY(b.vork->isEnabled());
        if (finestra) {
            QCOMPARE(sopra.isVisible(), resta);
            // A window at work stays disabled until its work ends.
            QCOMPARE(sopra.isEnabled(), abilitata);
        }
    }
};

QTEST_MAIN(TestFinestreAperte)
#include "test_finestreaperte.moc"
