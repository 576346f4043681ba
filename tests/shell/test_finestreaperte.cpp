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

}  // namespace

Q_DECLARE_METATYPE(Apertura)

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
                return;
            }
            const bool interno = (apertura == Apertura::Compito && w->objectName() == u"Ident")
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
            } else if (w->objectName() == u"Ident") {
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
        }
        QVERIFY(chiuso);
        QVERIFY2(aperteAlTaglio.size() > restano.size() || !restano.isEmpty(), qPrintable(aperteAlTaglio.join(u',')));
        QCOMPARE(dopo, restano);
        QTRY_COMPARE(Visibili(&vork), QStringList());
    }

    // The initial-read window goes too, the main window enabled again.
    void letturaIniziale()
    {
        Banco b;
        ServiziMemoriaProgramma memoria(b.app, b.vork.get());
        QPointer<LeggoIn> leggo = static_cast<LeggoIn*>(memoria.AproLeggoIn());
        QVERIFY(leggo && leggo->isVisible());
        QVERIFY(!b.vork->isEnabled());
        b.vork->ChiudoSecondarie();
        QVERIFY(!leggo || !leggo->isVisible());
        QVERIFY(b.vork->isEnabled());
    }
};

QTEST_MAIN(TestFinestreAperte)
#include "test_finestreaperte.moc"
