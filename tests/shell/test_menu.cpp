/*
 * Checks the main menu and its toolbar: captions in four languages, tooltips, structure, what each
 * edition hides, and which window a shortcut opens. Each test builds its own BancoMenu from an
 * edition and a language, inspects the actions in its menu or sends keys to its window, and reads
 * the recorded openings from aperture. The text table is shared by the whole process, so it must
 * be in place before the bench is built and restored afterwards.
 */
#include "BancoMenu.h"

#include <Routine.h>

#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// Numbers of the separators ("-" in every language).
const QList<int> Separatori = {116, 130, 144, 146, 157, 159, 162, 164, 167};

// A table whose entry n reads "T&n" (a trailing blank on 118), "-" at the
// separators: captions show which number each item took.
QByteArray TabellaNumerata()
{
    // Each row is the number followed by four tab-separated texts, one per language and 1000
    // apart: row 103 holds T&103, T&1103, T&2103 and T&3103.
    QByteArray t;
    for (int base = 101; base <= 709; ++base) {
        t += QByteArray::number(base);
        for (int lingua = 0; lingua < 4; ++lingua) {
            const int n = base + 1000 * lingua;
            t += '\t';
            t += Separatori.contains(base) ? QByteArray("-") : "T&" + QByteArray::number(n) + (base == 118 ? " " : "");
        }
        t += '\n';
    }
    return t;
}

// Languages count from 1 here and from 0 in the table loop, hence the subtraction: entry 118 in
// language 2 is "T&1118 ", with its trailing blank.
QString Atteso(int base, int lingua)
{
    return QStringLiteral("T&%1").arg(base + 1000 * (lingua - 1)) + (base == 118 ? QStringLiteral(" ") : QString());
}

}  // namespace

class TestMenu : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, failed ones included. Without it the
    // numbered table would stay loaded and the tests that expect the Italian captions would fail.
    void cleanup() { ImpostoTabellaTesti(QStringLiteral(":/testi/TESTI_VORK.TSV")); }

    void didascalie_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::newRow("italiano") << 1;
        QTest::newRow("francese") << 2;
        QTest::newRow("spagnolo") << 3;
        QTest::newRow("inglese") << 4;
    }
    // The numbered table is loaded before the bench is built, so a wrong caption shows directly
    // which entry was used in its place. The RZT edition also brings a suffix into the window
    // title.
    void didascalie()
    {
        QFETCH(int, lingua);
        CaricoTabellaTesti(TabellaNumerata());
        BancoMenu b("RZT", lingua);
        MenuPrincipale& m = b.menu;
        // Each list is paired with the number of its first item, and the items after it take
        // consecutive numbers, separators included. Inserting an item therefore shifts the ones
        // behind it.
        const struct {
            QList<QAction*>* lista;
            int primo;
        } attesi[] = {{&m.MainMenu, 103}, {&m.MenuDati, 113}, {&m.MenuEEPROM, 118}, {&m.Menuprog, 122},
                      {&m.MenuPunto, 124}, {&m.MenuOff, 134},  {&m.MenuUtil, 138},   {&m.MenuConf, 150},
                      {&m.MenuImp, 153},   {&m.MenuFlash, 166}};
        int voci = 0;
        for (const auto& a : attesi)
            for (int i = 0; i < a.lista->size(); ++i, ++voci) {
                QAction* voce = (*a.lista)[i];
                // For example, MenuPunto starts at 124, so its item 6 has number 130 and must be a
                // separator.
                const bool separatore = Separatori.contains(a.primo + i);
                QCOMPARE(voce->isSeparator(), separatore);
                // A separator carries no text: the "-" of the table must not end up as its
                // caption.
                QCOMPARE(voce->text(), separatore ? QString() : Atteso(a.primo + i, lingua));
            }
        // Guards the loop above, which would check nothing for a list that came out empty.
        QCOMPARE(voci, 65);
        // The four submenus have the same two captions, so entries 148 and 149 are used four
        // times.
        for (auto* lista : {&m.MenuSEE, &m.MenuREE, &m.MenuSD, &m.MenuRD}) {
            QCOMPARE((*lista)[0]->text(), Atteso(148, lingua));
            QCOMPARE((*lista)[1]->text(), Atteso(149, lingua));
        }
        QCOMPARE(b.finestra.windowTitle(), Atteso(101, lingua) + " (RZT)");

        // Tooltips: trimmed captions without "&", two levels joined by " - ".
        const QString o = QString::number(1000 * (lingua - 1));
        // Expected tooltip part for one entry: neither the "&" nor the trailing blank of 118 may
        // remain. In Italian the tooltip of EEprom_File is thus "T104 - T118".
        auto t = [&](int base) { return QStringLiteral("T%1").arg(base + 1000 * (lingua - 1)); };
        const struct {
            const char* key;
            QString testo;
        } suggerimenti[] = {
            {"Apri_File", t(103) + " - " + t(113)},  {"Chiudi_File", t(103) + " - " + t(114)},
            {"EEprom_File", t(104) + " - " + t(118)}, {"EEprom_Prog", t(104) + " - " + t(119)},
            {"EEprom_Setup", t(104) + " - " + t(121)}, {"Software", QString()},
            {"Messa_Punto", t(106)},                  {"Impostazioni", t(107)},
            {"Off_Line", t(108)},                     {"Anomalie", t(109)},
            {"Utilita", t(110)},                      {"Configurazione", t(111)},
            {"Esci", t(117)}};
        for (const auto& s : suggerimenti)
            QCOMPARE(m.Pulsante(s.key)->toolTip(), s.testo);
    }

    // Uses the real text table. The caption "Salvataggio su &file " keeps its mnemonic mark and
    // its trailing blank in the menu, while the tooltip made from it has neither.
    void suggerimentiItaliani()
    {
        BancoMenu b;
        QCOMPARE(b.finestra.windowTitle(), QString("INTERFACCIA VORK"));
        QCOMPARE(b.menu.Pulsante("Apri_File")->toolTip(), QString("Acquisizione - Inizio memorizzazione"));
        QCOMPARE(b.menu.Pulsante("EEprom_File")->toolTip(), QString("EEPROM - Salvataggio su file"));
        QCOMPARE(b.menu.Pulsante("Impostazioni")->toolTip(), QString("Parametri"));
        QCOMPARE(b.menu.Pulsante("Esci")->toolTip(), QString("Esci"));
        QVERIFY(b.menu.Pulsante("Software")->toolTip().isEmpty());
        QCOMPARE(b.menu.MenuEEPROM[0]->text(), QString("Salvataggio su &file "));
    }

    // Fixes the positions that other code and the tests here index by number, so that an item
    // added or moved is noticed.
    void struttura()
    {
        BancoMenu b;
        MenuPrincipale& m = b.menu;
        QCOMPARE(m.MainMenu.size(), 10);
        QCOMPARE(m.Voci.size(), 25);
        // An empty key stands for a separator; the order is that of the toolbar, separators
        // included.
        const QStringList chiavi{"",         "Apri_File",    "Chiudi_File", "", "EEprom_File", "EEprom_Prog",
                                 "EEprom_Setup", "",         "Software",    "", "Messa_Punto", "Impostazioni",
                                 "",         "",             "Off_Line",    "", "Anomalie",    "",
                                 "Utilita",  "",             "Configurazione", "", "", "", "Esci"};
        for (int i = 0; i < 25; ++i) {
            QCOMPARE(m.Voci[i].Key, chiavi[i]);
            QCOMPARE(m.Voci[i].Pulsante->isSeparator(), chiavi[i].isEmpty());
        }
        // Submenus and items without a menu.
        QCOMPARE(m.MenuEEPROM[1]->menu()->actions(), m.Menuprog);
        // Comparing the lists compares pointers: the list must hold the very actions of the
        // submenu, in the same order, and not lookalikes.
        QCOMPARE(m.MenuUtil[0]->menu()->actions(), m.MenuSEE);
        QCOMPARE(m.MenuUtil[3]->menu()->actions(), m.MenuRD);
        QVERIFY(!m.MainMenu[6]->menu() && !m.MainMenu[9]->menu());
        QCOMPARE(m.MainMenu[3]->menu()->actions(), m.MenuPunto);
        // Start state.
        QVERIFY(!m.MenuDati[1]->isEnabled() && !m.Pulsante("Chiudi_File")->isEnabled());
        // These items start disabled, as do the menu item and the button for closing the file,
        // while those for opening it start enabled.
        QVERIFY(!m.MenuUtil[7]->isEnabled() && !m.MenuUtil[9]->isEnabled());
        QVERIFY(m.MenuDati[0]->isEnabled() && m.Pulsante("Apri_File")->isEnabled());
        // Shortcuts.
        QCOMPARE(m.MenuEEPROM[0]->shortcut(), QKeySequence("Shift+F12"));
        QCOMPARE(m.Menuprog[0]->shortcut(), QKeySequence("Shift+F1"));
        QCOMPARE(m.Menuprog[1]->shortcut(), QKeySequence("Shift+F2"));
        QCOMPARE(m.MenuPunto[5]->shortcut(), QKeySequence("F6"));
        // Item 6 is the separator, so the function keys skip it: F6 belongs to item 5 and F7 to
        // item 7.
        QVERIFY(m.MenuPunto[6]->shortcut().isEmpty());
        QCOMPARE(m.MenuPunto[7]->shortcut(), QKeySequence("F7"));
        QCOMPARE(m.MenuPunto[9]->shortcut(), QKeySequence("F9"));
        QCOMPARE(m.MenuImp[12]->shortcut(), QKeySequence("F12"));
    }

    // The edition affects three independent groups of items plus the title. KEPA gives the same
    // result as no edition, and VQ alone loses the two main menus; its code is accepted in lower
    // case and with blanks around it.
    void edizioni_data()
    {
        QTest::addColumn<QString>("edizione");
        QTest::addColumn<QString>("suffisso");
        QTest::addColumn<bool>("puntoRZT");     // MenuPunto(7), (8)
        QTest::addColumn<bool>("impostazioni");  // MenuImp(6) to (8)
        QTest::addColumn<bool>("menuAmmessi");   // MainMenu(3), (4) and their buttons
        QTest::newRow("nessuna") << "" << "" << false << false << true;
        QTest::newRow("KEPA") << "KEPA" << "" << false << false << true;
        QTest::newRow("RZT") << "RZT" << " (RZT)" << true << true << true;
        QTest::newRow("OEM") << "OEM" << " (OEM)" << false << true << true;
        QTest::newRow("VQ") << "VQ" << "" << false << false << false;
        QTest::newRow("vq minuscolo") << " vq " << "" << false << false << false;
    }
    void edizioni()
    {
        QFETCH(QString, edizione);
        QFETCH(QString, suffisso);
        QFETCH(bool, puntoRZT);
        QFETCH(bool, impostazioni);
        QFETCH(bool, menuAmmessi);
        BancoMenu b(edizione);
        MenuPrincipale& m = b.menu;
        QCOMPARE(b.finestra.windowTitle(), "INTERFACCIA VORK" + suffisso);
        QCOMPARE(m.MenuPunto[7]->isVisible(), puntoRZT);
        QCOMPARE(m.MenuPunto[8]->isVisible(), puntoRZT);
        QVERIFY(m.MenuPunto[6]->isVisible());  // the separator stays
        for (int i : {6, 7, 8})
            QCOMPARE(m.MenuImp[i]->isVisible(), impostazioni);
        // A menu and its toolbar button must agree, otherwise a hidden command could still be
        // reached through the other.
        for (QAction* a : {m.MainMenu[3], m.MainMenu[4], m.Pulsante("Messa_Punto"), m.Pulsante("Impostazioni")}) {
            QCOMPARE(a->isVisible(), menuAmmessi);
            QCOMPARE(a->isEnabled(), menuAmmessi);
        }
        // Enabling never shows what the edition hid (a hidden item also
        // counts as disabled, so it cannot be chosen).
        AbilitoMenu(m, nullptr, false, true, false, true);
        // The same expectations as before the call: what is visible still depends on the edition
        // alone.
        QCOMPARE(m.MainMenu[3]->isVisible(), menuAmmessi);
        // This item lies in the submenu of MainMenu[3], so with VQ it must not be clickable
        // either.
        QCOMPARE(MenuPrincipale::Cliccabile(m.MenuPunto[0]), menuAmmessi);
        QCOMPARE(m.Pulsante("Impostazioni")->isVisible(), menuAmmessi);
        QCOMPARE(m.MenuPunto[7]->isVisible(), puntoRZT);
    }

    // The page follows the item's position in MenuPunto, less one after the separator at 6: F6 is
    // item 5 and opens page 5, while F9 is item 9 and opens page 8.
    void scorciatoie_data()
    {
        QTest::addColumn<QString>("edizione");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<int>("finestra");  // -1: nothing opens
        QTest::addColumn<int>("pagina");
        const int mp = int(Finestra::MessaP);
        QTest::newRow("F1 pagina 0") << "" << int(Qt::Key_F1) << 0 << mp << 0;
        QTest::newRow("F6 pagina 5") << "" << int(Qt::Key_F6) << 0 << mp << 5;
        QTest::newRow("F9 pagina 8") << "" << int(Qt::Key_F9) << 0 << mp << 8;
        // The item exists but is hidden without RZT, and its shortcut must be dead too.
        QTest::newRow("F7 nascosto") << "" << int(Qt::Key_F7) << 0 << -1 << 0;
        QTest::newRow("F7 RZT pagina 6") << "RZT" << int(Qt::Key_F7) << 0 << mp << 6;
        QTest::newRow("F8 RZT pagina 7") << "RZT" << int(Qt::Key_F8) << 0 << mp << 7;
        QTest::newRow("F12 Ident") << "" << int(Qt::Key_F12) << 0 << int(Finestra::Ident) << 0;
        QTest::newRow("Shift+F1 Programma") << "" << int(Qt::Key_F1) << int(Qt::ShiftModifier)
                                            << int(Finestra::Programma) << 0;
        QTest::newRow("Shift+F12 Infile") << "" << int(Qt::Key_F12) << int(Qt::ShiftModifier)
                                          << int(Finestra::Infile) << 0;
        // The shortcut is assigned and the menus are enabled, yet no window is expected to open.
        QTest::newRow("Shift+F2 niente") << "" << int(Qt::Key_F2) << int(Qt::ShiftModifier) << -1 << 0;
        QTest::newRow("VQ F1") << "VQ" << int(Qt::Key_F1) << 0 << -1 << 0;
        QTest::newRow("VQ F9") << "VQ" << int(Qt::Key_F9) << 0 << -1 << 0;
        QTest::newRow("VQ F12") << "VQ" << int(Qt::Key_F12) << 0 << -1 << 0;
        // VQ hides the tuning and settings menus but not the EEPROM one, so this shortcut still
        // works.
        QTest::newRow("VQ Shift+F12") << "VQ" << int(Qt::Key_F12) << int(Qt::ShiftModifier)
                                      << int(Finestra::Infile) << 0;
    }
    void scorciatoie()
    {
        QFETCH(QString, edizione);
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        QFETCH(int, finestra);
        QFETCH(int, pagina);
        BancoMenu b(edizione);
        // An ECU connected with a valid image: everything enabled.
        b.comandi.AbilitoMenu(true, false, true);
        b.finestra.show();
        QApplication::setActiveWindow(&b.finestra);
        // Qt delivers shortcuts to the active window, so the key may be sent only after activation
        // has taken effect.
        QVERIFY(QTest::qWaitForWindowActive(&b.finestra));
        QTest::keyClick(&b.finestra, Qt::Key(tasto), Qt::KeyboardModifiers(modificatori));
        // Retries for up to two seconds, since the opening may be recorded only after events have
        // been processed.
        QTRY_COMPARE_WITH_TIMEOUT(b.aperture.size(), finestra < 0 ? 0 : 1, 2000);
        // When nothing should open the list is empty, and reading its first entry would be out of
        // range.
        if (finestra >= 0) {
            QCOMPARE(int(b.aperture[0].finestra), finestra);
            QCOMPARE(b.aperture[0].pagina, pagina);
        }
    }

    void scorciatoieConMenuDisabilitato()
    {
        // The restricted set: the tuning menu is disabled, so F1 does nothing;
        // EEPROM programming stays reachable.
        BancoMenu b;
        // Differs from the call in scorciatoie in the last argument alone, which is what restricts
        // the menus.
        b.comandi.AbilitoMenu(true, false, false);
        b.finestra.show();
        QApplication::setActiveWindow(&b.finestra);
        QVERIFY(QTest::qWaitForWindowActive(&b.finestra));
        QTest::keyClick(&b.finestra, Qt::Key_F1);
        QTest::keyClick(&b.finestra, Qt::Key_F12, Qt::ShiftModifier);
        QTest::keyClick(&b.finestra, Qt::Key_F1, Qt::ShiftModifier);
        // Three keys are sent but one opening is expected. The working key comes last, so finding
        // Programma as the only entry shows that the two before it opened nothing.
        QTRY_COMPARE_WITH_TIMEOUT(b.aperture.size(), 1, 2000);
        QCOMPARE(b.aperture[0].finestra, Finestra::Programma);
    }
};

// Menus and windows are widgets, so the test needs the full application object that this macro
// creates.
QTEST_MAIN(TestMenu)
#include "test_menu.moc"
