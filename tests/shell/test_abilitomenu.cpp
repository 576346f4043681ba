/*
 * Checks which menus, toolbar keys and chart area are left enabled by AbilitoMenu for combinations
 * of its flags. A case builds a BancoMenu, calls the function on its menus and a plain widget that
 * plays the charts, then compares the outcome, either through the text snapshot made by Leggo or
 * item by item. Calls repeated on one bench check that nothing of an earlier state lingers and
 * that the Esci key is left alone. The last case goes through the bench's Comandi, which supplies
 * the recording flag and the chart widget itself.
 */
#include "BancoMenu.h"

#include <QtTest>

namespace {

// The enabled state of the menus and the toolbar as one readable text:
// top menus "0123456789" (enabled ones), EEPROM items, recording items, and
// the enabled toolbar keys.
struct Quadro {
    QString top, eeprom, dati;
    QStringList tasti;
    bool grafici;
};

// Enabled indexes are appended as digits with no separator, so menus 1 and 2 alone give "12". This
// stays unambiguous only while an array has at most ten entries.
Quadro Leggo(const MenuPrincipale& m, const QWidget& grafici)
{
    Quadro q;
    for (int i = 0; i < m.MainMenu.size(); ++i)
        if (m.MainMenu[i]->isEnabled())
            q.top += QString::number(i);
    for (int i = 0; i < m.MenuEEPROM.size(); ++i)
        if (m.MenuEEPROM[i]->isEnabled())
            q.eeprom += QString::number(i);
    // Only the start and close items are read, the pair that swaps with the recording; other items
    // of this menu are outside the snapshot.
    for (int i : {0, 1})
        if (m.MenuDati[i]->isEnabled())
            q.dati += QString::number(i);
    // Entries without a key are skipped before their Pulsante is touched. The keys come out in the
    // order of Voci, and the list comparison depends on that order.
    for (const auto& v : m.Voci)
        if (!v.Key.isEmpty() && v.Pulsante->isEnabled())
            q.tasti << v.Key;
    q.grafici = grafici.isEnabled();
    return q;
}

// The toolbar in its full state with no recording, in toolbar order; Chiudi_File is absent because
// it is enabled only while a recording runs.
const QStringList TuttiSenzaChiudi = {"Apri_File", "EEprom_File", "EEprom_Prog", "EEprom_Setup", "Software",
                                      "Messa_Punto", "Impostazioni", "Off_Line", "Anomalie", "Utilita",
                                      "Configurazione", "Esci"};

}  // namespace

class TestAbilitoMenu : public QObject {
    Q_OBJECT

private slots:
    // The callers' table, row by row, plus the recording rule.
    void chiamanti_data()
    {
        QTest::addColumn<bool>("abilita");
        QTest::addColumn<bool>("forza");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<bool>("registrazione");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("eeprom");
        QTest::addColumn<QString>("dati");
        QTest::addColumn<QStringList>("tasti");
        QTest::addColumn<bool>("grafici");
        const QStringList ristretti{"EEprom_Prog", "EEprom_Setup", "Software", "Esci"};
        QStringList conChiudi = TuttiSenzaChiudi;
        // During a recording Chiudi_File takes the place of Apri_File at the head of the list. It
        // has to be inserted at 0, as an append would fail the ordered comparison.
        conChiudi.removeOne("Apri_File");
        conChiudi.insert(0, "Chiudi_File");
        QTest::newRow("primo frame") << true << false << true << false << "0123456789" << "0123" << "0"
                                     << TuttiSenzaChiudi << true;
        QTest::newRow("lettura iniziale, immagine valida")
            << true << false << true << false << "0123456789" << "0123" << "0" << TuttiSenzaChiudi << true;
        QTest::newRow("lettura iniziale, immagine non valida")
            << true << false << false << false << "12" << "13" << "0" << ristretti << true;
        QTest::newRow("fine taratura, immagine non valida")
            << true << false << false << false << "12" << "13" << "0" << ristretti << true;
        // With forza set the invalid image no longer matters: everything but Esci goes off instead
        // of falling back to the restricted set. The EEPROM items still read "0123", since only
        // the top menu above them is disabled.
        QTest::newRow("taratura automatica") << false << true << false << false << "" << "0123" << ""
                                             << QStringList{"Esci"} << false;
        QTest::newRow("taratura manuale, immagine valida")
            << false << false << true << false << "" << "0123" << "" << QStringList{"Esci"} << false;
        // Without forza an invalid image wins over abilita being false: the restricted set appears
        // and the charts stay enabled, unlike the row above, which differs only in valida.
        QTest::newRow("taratura manuale, immagine non valida")
            << false << false << false << false << "12" << "13" << "0" << ristretti << true;
        QTest::newRow("registrazione in corso")
            << true << false << true << true << "0123456789" << "0123" << "1" << conChiudi << true;
        QTest::newRow("registrazione in corso, disabilito")
            << false << true << true << true << "" << "0123" << "" << QStringList{"Esci"} << false;
    }
    void chiamanti()
    {
        QFETCH(bool, abilita);
        QFETCH(bool, forza);
        QFETCH(bool, valida);
        QFETCH(bool, registrazione);
        BancoMenu b;
        QWidget grafici;
        AbilitoMenu(b.menu, &grafici, registrazione, abilita, forza, valida);
        const Quadro q = Leggo(b.menu, grafici);
        QTEST(q.top, "top");
        QTEST(q.eeprom, "eeprom");
        QTEST(q.dati, "dati");
        QTEST(q.tasti, "tasti");
        QTEST(q.grafici, "grafici");
    }

    // The restricted state turns off EEPROM items 0 and 2 one by one, so the full state has to
    // turn them on again and not only their top menu.
    void ristrettoPoiCompleto()
    {
        BancoMenu b;
        QWidget grafici;
        AbilitoMenu(b.menu, &grafici, false, true, false, false);
        QVERIFY(!b.menu.MenuEEPROM[0]->isEnabled() && !b.menu.MenuEEPROM[2]->isEnabled());
        AbilitoMenu(b.menu, &grafici, false, true, false, true);
        const Quadro q = Leggo(b.menu, grafici);
        QCOMPARE(q.top, QString("0123456789"));
        QCOMPARE(q.eeprom, QString("0123"));
        QCOMPARE(q.tasti, TuttiSenzaChiudi);
    }

    void esciSempreAbilitato()
    {
        BancoMenu b;
        QAction* esci = b.menu.Pulsante("Esci");
        // AbilitoMenu never writes Esci: a state set elsewhere stays.
        esci->setEnabled(false);
        // The chart widget may be null; the menus are set all the same.
        AbilitoMenu(b.menu, nullptr, false, true, true, true);
        QVERIFY(!esci->isEnabled());
        esci->setEnabled(true);
        // All eight combinations of the three flags, with no recording.
        for (bool a : {false, true})
            for (bool f : {false, true})
                for (bool v : {false, true}) {
                    AbilitoMenu(b.menu, nullptr, false, a, f, v);
                    QVERIFY(esci->isEnabled());
                }
    }

    void comandiLeggonoLaRegistrazione()
    {
        // The commands' AbilitoMenu takes the recording state from the recording.
        BancoMenu b;
        QWidget grafici;
        b.comandi.Grafici = &grafici;
        // A data file name that is not empty is what marks a recording as running. The fake only
        // returns the text, so no file is needed at this path.
        b.registrazione.nome = "/tmp/dati.csv";
        b.comandi.AbilitoMenu(true, false, true);
        QVERIFY(!b.menu.Pulsante("Apri_File")->isEnabled());
        QVERIFY(b.menu.Pulsante("Chiudi_File")->isEnabled() && b.menu.MenuDati[1]->isEnabled());
        b.comandi.AbilitoMenu(false, true, false);
        QVERIFY(!grafici.isEnabled());
    }
};

QTEST_MAIN(TestAbilitoMenu)
#include "test_abilitomenu.moc"
