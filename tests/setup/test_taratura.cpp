// The calibration frames: the mode switch, the stored progress texts and the
// result labels, and the code texts.
#include <Applicazione.h>
#include <Collegamento.h>
#include <Linea.h>
#include <ServiziPrincipale.h>
#include <Taratura.h>
#include <TestiCodici.h>
#include <Testi.h>
#include <Trame.h>

#include <Avvisi.h>

#include <QtTest>

namespace {

// Accepts every write and never answers, so the only incoming frames are those a test hands over
// itself.
class LineaMuta : public Linea {
public:
    bool Scrivo(const QByteArray& dati) override
    {
        scritto += dati;
        return true;
    }
    void ScartoIngresso() override {}
    QByteArray scritto;
};

// Records what the frames ask of the views and of the main window.
class VisteFinte : public VisteTaratura, public FinestraPrincipale, public RegistroFinestre {
public:
    // Calls are logged in the order they arrive, so comparing this list also checks that the
    // secondary windows close before the menu changes and a new view opens.
    QStringList eventi;
    QMap<QString, QString> risultati;
    QString segnalazione, titolo;
    void AproAutoTaratura(int tipo) override { eventi << QStringLiteral("AutoTar %1").arg(tipo); }
    void AproTaraturaManuale() override { eventi << QStringLiteral("ManTar"); }
    void Fuoco(int) override {}
    void SegnalazioneAutoTar(const QString& t) override { segnalazione = t; }
    void TitoloManTar(const QString& t) override { titolo = t; }
    void Risultato(GruppoRisultati g, int i, const QString& t) override
    {
        // The key is group/index, for example "0/2" for the third label of group 0. A second write
        // to the same label replaces the first.
        risultati[QStringLiteral("%1/%2").arg(int(g)).arg(i)] = t;
    }
    void MostroRicezione(const QByteArray&) override {}
    void ColoroSpie(ColoreSpia, ColoreSpia) override {}
    void AbilitoPrincipale(bool) override {}
    void AbilitoMenu(bool abilita, bool forza, bool) override
    {
        // The third argument isn't logged, so no test here depends on it.
        eventi << QStringLiteral("menu %1 %2").arg(abilita).arg(forza);
    }
    void ChiudoSecondarie() override { eventi << QStringLiteral("chiudo"); }
};

QByteArray T(const char* corpo)
{
    return trame::Incornicio(QByteArray(corpo));
}

}  // namespace

class TestTaratura : public QObject {
    Q_OBJECT

    struct Banco {
        // Members are built in declaration order: link takes references to app and linea, and tar
        // to app and link, so those must stay above their users.
        Applicazione app;
        LineaMuta linea;
        Collegamento link{app, linea};
        VisteFinte viste;
        Taratura tar{app, link};
        Banco()
        {
            app.LinguaCorrente = 1;
            link.Servizio.Principale = &viste;
            link.Servizio.Registro = &viste;
            tar.Viste = &viste;
            // Cleared so that transizioni() can see it become true again when a calibration ends.
            link.LetturaIniziale = false;
        }
    };

private slots:
    // Replaces the beep with an empty function for the whole run, before the first test.
    void initTestCase() { platform::ImpostoBeep([] {}); }

    // Each row: the mode before, the frame, the mode after and what happened.
    void transizioni_data()
    {
        // Mode -1 is live data; otherwise the mode is the digit after T or V. Types 1 to 4 open
        // the automatic view and 5 the manual one, while 0 returns to live. Going from one
        // automatic type to another (1 to 2) closes nothing, but 2 to 5 or 8 to 3 closes the
        // secondary windows first. Types 6 and 9 change the mode without any call to the views,
        // and a character that isn't a digit changes nothing.
        QTest::addColumn<int>("prima");
        QTest::addColumn<QByteArray>("trama");
        QTest::addColumn<int>("dopo");
        QTest::addColumn<QStringList>("eventi");
        QTest::newRow("live, T1") << -1 << T("T1000010250000") << 1 << QStringList{"chiudo", "menu 0 1", "AutoTar 1"};
        QTest::newRow("live, V3") << -1 << T("V3010200" "10") << 3 << QStringList{"chiudo", "menu 0 1", "AutoTar 3"};
        QTest::newRow("live, T5") << -1 << T("T5000800123012400") << 5 << QStringList{"chiudo", "menu 0 0", "ManTar"};
        QTest::newRow("1, same type") << 1 << T("T1000010250000") << 1 << QStringList{};
        QTest::newRow("1, type 2") << 1 << T("T20850xx") << 2 << QStringList{"AutoTar 2"};
        QTest::newRow("2, type 5") << 2 << T("T5000800123012400") << 5 << QStringList{"chiudo", "menu 0 0", "ManTar"};
        QTest::newRow("7, type 5") << 7 << T("T5000800123012400") << 5 << QStringList{"chiudo", "menu 0 0", "ManTar"};
        QTest::newRow("5, type 1") << 5 << T("T1000010250000") << 1 << QStringList{"chiudo", "menu 0 1", "AutoTar 1"};
        QTest::newRow("8, type 3") << 8 << T("T3085012300825521") << 3 << QStringList{"chiudo", "menu 0 1", "AutoTar 3"};
        QTest::newRow("5, same type") << 5 << T("T5000800123012400") << 5 << QStringList{};
        QTest::newRow("3, T0") << 3 << T("T0") << -1 << QStringList{"chiudo", "menu 1 0"};
        QTest::newRow("5, V0") << 5 << T("V0") << -1 << QStringList{"chiudo", "menu 1 0"};
        QTest::newRow("live, T6") << -1 << T("T6") << 6 << QStringList{};
        QTest::newRow("2, V9") << 2 << T("V9") << 9 << QStringList{};
        QTest::newRow("type not a digit") << -1 << T("TX0") << -1 << QStringList{};
    }
    void transizioni()
    {
        QFETCH(int, prima);
        QFETCH(QByteArray, trama);
        Banco b;
        b.link.ModoDati = prima;
        b.link.StringaComandi = T("L000016");
        // Leftover input, planted so that the check below can tell whether the first calibration
        // frame empties the buffer.
        b.link.BufferRicezione = T("D123");
        // Index 0 is the framing character, so the frame letter is at 1 and the type digit at 2.
        if (trama[1] == 'T')
            b.tar.ElaboroTaratura(trama);
        else
            b.tar.ElaboroValori(trama);
        QTEST(b.link.ModoDati, "dopo");
        QTEST(b.viste.eventi, "eventi");
        if (prima == -1 && trama[2] != 'X')
            QVERIFY(b.link.BufferRicezione.isEmpty());  // what followed the first frame is dropped
        // Back in live mode, the initial read must be requested again and the data watchdog must
        // be running. Rows that began in live mode are left out.
        if (b.link.ModoDati == -1 && prima != -1) {
            QVERIFY(b.link.LetturaIniziale);
            QVERIFY(b.link.TimeOutDati.isActive());
        }
    }

    void scambioInCorso()
    {
        // While an exchange is pending every calibration frame is dropped.
        Banco b;
        // Any state other than free stands for a pending exchange; this one is just an example.
        // The frame is valid and would otherwise switch the mode to 1.
        b.link.StatoComandi = StatoCaricoMessaP;
        b.tar.ElaboroTaratura(T("T1000010250000"));
        QCOMPARE(b.link.ModoDati, -1);
        QVERIFY(b.viste.eventi.isEmpty());
    }

    void progresso_data()
    {
        QTest::addColumn<QList<QByteArray>>("trame");
        QTest::addColumn<QStringList>("attuali");  // records 0 to 5 after the last frame
        QTest::addColumn<double>("campioni");
        QTest::addColumn<bool>("nuovi");
        // After the type come current, minimum and maximum of three digits each, then direction
        // and step. Direction 1 mirrors the values as 255 - v: 000, 010 and 250 become 255, 245
        // and 5.
        QTest::newRow("T1 inverted") << QList<QByteArray>{T("T1000010250" "11")}
                                     << QStringList{"     255", "     245", "       5", "       1", "", ""} << 1.0 << true;
        // The second frame carries 120 as its current value, yet record 0 must read 210: when the
        // maximum rises from one frame to the next, the new maximum is shown as the current value.
        // With an unchanged maximum the frame's own value is kept.
        QTest::newRow("T1 maxima 200 then 210")
            << QList<QByteArray>{T("T1100050200" "01"), T("T1120050210" "01")}
            << QStringList{"     210", "     050", "     210", "       0", "", ""} << 2.0 << true;
        // The lengths in the row names count the framing too: 12 characters of body and 2 of
        // frame. Without the step digit the values are still stored, and extra characters, as in
        // the frame of 18, are ignored.
        QTest::newRow("T1 of 14") << QList<QByteArray>{T("T1100050200" "0")}
                                  << QStringList{"     100", "     050", "     200", "       0", "", ""} << 1.0 << true;
        QTest::newRow("T1 of 18") << QList<QByteArray>{T("T1100050200" "01xyz")}
                                  << QStringList{"     100", "     050", "     200", "       0", "", ""} << 1.0 << true;
        // A field that isn't a number counts as 0, so mirroring turns it into 255; 050 and 200
        // become 205 and 55.
        QTest::newRow("T1 field not a number, inverted")
            << QList<QByteArray>{T("T1abc050200" "10")}
            << QStringList{"     255", "     205", "      55", "       1", "", ""} << 1.0 << true;
        // One character too many for type 2: no text is stored, the sample count stays at 0 and no
        // new data is flagged, unlike type 1, which accepts longer frames.
        QTest::newRow("T2 of 11 stores nothing") << QList<QByteArray>{T("T20850xyz")}
                                                 << QStringList{"", "", "", "", "", ""} << 0.0 << false;
        QTest::newRow("T3") << QList<QByteArray>{T("T3085012300825521")}
                            << QStringList{"    0850", "     123", "     008", "     255", "       2", "       1"}
                            << 1.0 << true;
        QTest::newRow("T4") << QList<QByteArray>{T("T40900040120038")}
                            << QStringList{"    0900", "     040", "     120", "     038", "", ""} << 1.0 << true;
        // The fields are step 0, 0080, 012, relay 3, overlap 0600, then 1 and 0. The step isn't
        // among the records, and the overlap is stored converted, 600 as 5.
        QTest::newRow("T5 overlap 0600") << QList<QByteArray>{T("T5000800123060010")}
                                         << QStringList{"    0080", "     012", "       3", "       5", "       1", "       0"}
                                         << 1.0 << true;
    }
    void progresso()
    {
        QFETCH(QList<QByteArray>, trame);
        QFETCH(QStringList, attuali);
        Banco b;
        // All frames go to the same object, because the row with two maxima depends on what the
        // first frame left behind.
        for (const QByteArray& t : trame)
            b.tar.ElaboroTaratura(t);
        QStringList letti;
        for (const TestoTaratura& t : b.tar.TestiTaratura)
            letti << t.Attuale;
        QCOMPARE(letti, attuali);
        QTEST(b.tar.NumCampioneTar, "campioni");
        QTEST(b.tar.NuoviDatiTar, "nuovi");
        QVERIFY(b.link.TimeOutDati.isActive());  // every progress frame feeds the watchdog
    }

    // Automatic types write their instruction to the message and the manual type writes its own to
    // the window title, so one of the two stays empty in each row. A type 1 frame without a step
    // digit gives no instruction, and an unknown manual step such as 7 gets a fallback title.
    void istruzioni_data()
    {
        QTest::addColumn<QByteArray>("trama");
        QTest::addColumn<QString>("segnalazione");
        QTest::addColumn<QString>("titolo");
        QTest::newRow("T1 step 0") << T("T1100050200" "00") << QString("Avviare il motore e mantenere l'acceleratore completamente rilasciato") << QString();
        QTest::newRow("T1 of 14: no step") << T("T1100050200" "0") << QString() << QString();
        QTest::newRow("T2") << T("T20850xy") << QString("Mantenere il motore acceso e l'acceleratore completamente rilasciato") << QString();
        QTest::newRow("T5 step 0") << T("T5000800123012400") << QString() << QString("Taratura manuale soglia di riserva");
        QTest::newRow("T5 step 7") << T("T5700800123012400") << QString() << QString("Ambiente taratura manuale non previsto");
    }
    void istruzioni()
    {
        QFETCH(QByteArray, trama);
        Banco b;
        b.tar.ElaboroTaratura(trama);
        QTEST(b.viste.segnalazione, "segnalazione");
        QTEST(b.viste.titolo, "titolo");
    }

    void risultati_data()
    {
        QTest::addColumn<QByteArray>("trama");
        QTest::addColumn<int>("gemella");
        QTest::addColumn<QStringList>("attesi");  // group/index=text
        // Result frames mirror inverted values as progress frames do, 255 - 10 = 245 and 255 - 250
        // = 5, but pad them to four characters, not eight.
        QTest::newRow("V1 inverted") << T("V10102501") << 0
                                     << QStringList{"0/0= 245", "0/1=   5", "0/2=INVERT."};
        QTest::newRow("V2") << T("V20850xx") << 0 << QStringList{"1/0=0850"};
        QTest::newRow("V3") << T("V301024512") << 0
                            << QStringList{"2/0= 010", "2/1= 245", "2/2=0-1V", "2/3=RESIST."};
        QTest::newRow("V3 sibling") << T("V301024512") << 1
                                    << QStringList{"2/0= 010", "2/1= 245", "2/2=----", "2/3=RESIST."};
        QTest::newRow("V4") << T("V4038") << 0 << QStringList{"3/0= 038"};
        // Read as 020, 200, 0850, relay 1, overlap 0600, 1, two skipped characters and 0. The "xx"
        // shows that those two positions don't affect any result.
        QTest::newRow("V5 overlap 0600") << T("V5020200085010600" "1xx0") << 0
                                         << QStringList{"4/0= 020", "4/1= 200", "4/2=0850", "4/3=NC12", "4/4=   5",
                                                        "4/5=ON-OFF", "4/6=NORMALE"};
        // The direction digit is missing, so nothing at all is shown, not even the two values that
        // are present.
        QTest::newRow("V1 wrong length") << T("V1010250") << 0 << QStringList{};
    }
    void risultati()
    {
        QFETCH(QByteArray, trama);
        QFETCH(int, gemella);
        QFETCH(QStringList, attesi);
        Banco b;
        b.link.CentralinaGemella = std::uint8_t(gemella);
        b.tar.ElaboroValori(trama);
        // QMap iterates in key order, which is why the expected list is sorted before the
        // comparison.
        QStringList letti;
        for (auto it = b.viste.risultati.cbegin(); it != b.viste.risultati.cend(); ++it)
            letti << it.key() + u'=' + it.value();
        attesi.sort();
        QCOMPARE(letti, attesi);
        // The flag belongs to progress frames; a result frame must not make a view plot a sample.
        QVERIFY(!b.tar.NuoviDatiTar);
    }

    void testiCodici_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<QString>("funzione");
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QString>("testo");
        // Padding is treated differently by each function: the direction accepts a right-aligned "
        // 1", but the relay compares the text as it is, so the same code gives dashes and only "1"
        // gives NC12. Likewise "01" isn't accepted as sensor 1.
        QTest::newRow("direction right-aligned") << 1 << "dir" << "       1" << "INVERT.";
        QTest::newRow("direction empty") << 1 << "dir" << "" << "--------";
        QTest::newRow("kind empty") << 1 << "tps" << "" << "--------";
        QTest::newRow("kind 0") << 1 << "tps" << "0" << "ANALOG.";
        QTest::newRow("relay untrimmed") << 1 << "rele" << "       1" << "----";
        QTest::newRow("relay 1") << 1 << "rele" << "1" << "NC12";
        QTest::newRow("range 3") << 1 << "ampl" << "3" << "----";
        QTest::newRow("range 99") << 1 << "ampl" << "99" << "----";
        QTest::newRow("range 2") << 1 << "ampl" << "2" << "0.7-1.6V";
        QTest::newRow("sensor 2") << 1 << "sonda" << "2" << "RESIST.";
        QTest::newRow("sensor 3") << 1 << "sonda" << "3" << "----";
        QTest::newRow("sensor 01") << 1 << "sonda" << "01" << "----";
        QTest::newRow("French direction") << 2 << "dir" << "0" << "__1368";
        QTest::newRow("French sensor") << 2 << "sonda" << "0" << "__1467";
        QTest::newRow("French range") << 2 << "ampl" << "1" << "0-1V";
    }
    void testiCodici()
    {
        QFETCH(int, lingua);
        QFETCH(QString, funzione);
        QFETCH(QString, codice);
        QFETCH(QString, testo);
        Applicazione app;
        app.LinguaCorrente = lingua;
        // An expected text that starts with two underscores stands for a table entry: "__1368"
        // becomes TestoLingua(1368), looked up only after the language has been set.
        if (testo.startsWith(u"__"))
            testo = TestoLingua(testo.mid(2).toInt());
        QString r;
        if (funzione == u"dir")
            r = TestoDirezioneTPS(app, codice);
        else if (funzione == u"tps")
            r = TestoTipoTPS(app, codice);
        else if (funzione == u"rele")
            r = TestoConfRele(codice);
        else if (funzione == u"ampl")
            r = TestoAmplificazione(codice);
        else
            r = TestoTipoSonda(app, codice);
        QCOMPARE(r, testo);
        // Needed because an expected text may come from the table too: if the lookup gave an empty
        // string, the comparison above could pass on two empty texts.
        QVERIFY(!r.isEmpty());
    }

    void perditaCollegamento()
    {
        // A type 6 frame leaves no view to end the mode: the link reset does.
        Banco b;
        b.tar.ElaboroTaratura(T("T6"));
        QCOMPARE(b.link.ModoDati, 6);
        // The watchdog handler is called directly, without waiting for the timer.
        b.link.TimeOutDati_Timer();
        QCOMPARE(b.link.ModoDati, -1);
    }
};

QTEST_GUILESS_MAIN(TestTaratura)
#include "test_taratura.moc"
