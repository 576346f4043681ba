/*
 * Opens the reading window through the program's memory services and follows it until it is
 * destroyed. While it is open the main window stays disabled, and it must be enabled again once
 * the window is gone. A good read ends with Chiudo, whereas after MostroEsci only a click on OK
 * ends it.
 */
#include <LeggoIn.h>

#include <Applicazione.h>

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

class TestLeggoIn : public QObject {
    Q_OBJECT
private slots:
    void letturaBuonaChiudeDaSola()
    {
        Applicazione app;
        QMainWindow principale;
        principale.show();
        ServiziMemoriaProgramma servizi(app, &principale);
        // QPointer becomes null when the window is deleted, so the later checks detect its
        // destruction without reading a dangling pointer.
        QPointer<LeggoIn> finestra = dynamic_cast<LeggoIn*>(servizi.AproLeggoIn());
        QVERIFY(finestra);
        QVERIFY(!principale.isEnabled());
        QVERIFY(finestra->isVisible());
        QVERIFY(!finestra->Esci()->isVisible());
        finestra->Segnalazione("...496)");
        QCOMPARE(finestra->EtichettaSegnalazione()->text(), QString("...496)"));
        finestra->Chiudo();
        // Deletion may wait for the event loop, so this keeps processing events until the pointer
        // clears or the time-out fails the test.
        QTRY_VERIFY(finestra.isNull());
        QVERIFY(principale.isEnabled());
    }

    void dopoUnErroreSoloOK()
    {
        Applicazione app;
        QMainWindow principale;
        principale.show();
        ServiziMemoriaProgramma servizi(app, &principale);
        QPointer<LeggoIn> finestra = dynamic_cast<LeggoIn*>(servizi.AproLeggoIn());
        finestra->Segnalazione("Lettura EEPROM non corretta!");
        finestra->MostroEsci();

        // Neither the close box nor Esc takes it away.
        finestra->close();
        QTest::keyClick(finestra, Qt::Key_Escape);
        // Delivers queued events first, so that a delayed close would show in the checks below.
        QCoreApplication::processEvents();
        QVERIFY(finestra && finestra->isVisible());
        QVERIFY(!principale.isEnabled());

        // OK stands whole inside the window, below the message.
        QVERIFY(finestra->rect().contains(finestra->Esci()->geometry()));
        QVERIFY(finestra->Esci()->geometry().top() > finestra->EtichettaSegnalazione()->geometry().bottom());

        // OK works although the main window, its parent, is disabled.
        QVERIFY(finestra->isEnabled() && finestra->Esci()->isEnabled());
        QTest::mouseClick(finestra->Esci(), Qt::LeftButton);
        QTRY_VERIFY(finestra.isNull());
        QVERIFY(principale.isEnabled());
    }
};

QTEST_MAIN(TestLeggoIn)
#include "test_leggoin.moc"
