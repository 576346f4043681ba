// Vork started for real, offscreen, against the ECU simulator.
#include "BancoE2E.h"
#include "NonFile.h"
#include "Sorvegliante.h"

#include <ArchiviDB.h>
#include <CartellaSalvataggio.h>
#include <Sovrascrittura.h>

#include <Applicazione.h>
#include <Database.h>
#include <Profilo.h>
#include <Trame.h>

#include <ecusim/Immagini.h>

#include <QtTest>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

using platform::profileString;

namespace {

constexpr int Attesa = 30000;  // generous: a loaded machine may start Vork slowly

QString testo(int numero)
{
    Applicazione app;
    app.LinguaCorrente = 4;  // a fresh folder starts in English
    return app.Testo(numero);
}

}  // namespace

class TestAvvio : public QObject {
    Q_OBJECT

private slots:
    // Start-up: the port opened on COM1 as CONFIG.INI says, the settings
    // files written, and nothing sent to the ECU: the ECU speaks first.
    void avvio()
    {
        BancoE2E b;
        QString perche;
        QVERIFY2(b.pronto(&perche), qPrintable(perche));
        // The simulator stays silent until the program has started.
        QVERIFY(b.centralina().ImpostoGuasto(ecusim::Guasto::FlussoFermo, true));

        QProcess& vork = b.AvvioVork();
        QVERIFY(vork.waitForStarted(Attesa));
        QTRY_COMPARE_WITH_TIMEOUT(b.centralina().ImpostazioniLinea(), QString("38400,N,8,1"), Attesa);
        // VORK.INI is written key by key; [SCHEMI] comes last.
        const QString vorkIni = b.percorso("VORK.INI");
        QTRY_COMPARE_WITH_TIMEOUT(profileString(vorkIni, "SCHEMI", "Directory", "x"), QString(), Attesa);

        const QString config = b.percorso("CONFIG.INI");
        QCOMPARE(profileString(config, "SERIALE", "COM", ""), QString("COM1"));
        QCOMPARE(profileString(config, "SERIALE", "BAUD_RATE", ""), QString("38400"));
        QCOMPARE(profileString(config, "SERIALE", "PARITA", ""), QString("Nessuna"));
        QCOMPARE(profileString(config, "SERIALE", "BIT_DATI", ""), QString("8"));
        QCOMPARE(profileString(config, "SERIALE", "BIT_STOP", ""), QString("1"));
        QCOMPARE(profileString(vorkIni, "GRAFICI", "Grafico_1", "x"), QString("0"));
        QCOMPARE(profileString(vorkIni, "GRAFICI", "Grafico_4", "x"), QString("4"));
        QVERIFY(b.trameRicevute().isEmpty());

        // Now the ECU streams. Whatever the program sends comes only after
        // the first live frame has reached it.
        QVERIFY(b.centralina().ImpostoGuasto(ecusim::Guasto::FlussoFermo, false));
        QTRY_VERIFY_WITH_TIMEOUT(b.trameInviate('D').size() >= 30, Attesa);
        const qint64 primoDato = b.trameInviate('D').first().ms;
        for (const ecusim::Voce& v : b.centralina().registro().filtro(ecusim::Voce::Ricevuta))
            QVERIFY2(v.ms >= primoDato, v.dati.constData());

        QCOMPARE(vork.state(), QProcess::Running);
        QVERIFY2(!vork.readAllStandardError().contains(testo(669).toLocal8Bit()), "serial port error shown");
    }

    // Until the main window shows, the installer can see only the serial
    // port's outcome: the port is opened before the rest of the load
    // sequence (the archives among it), which then waits for no one.
    void portaPrimaDelCarico()
    {
        BancoE2E b;
        QString perche;
        QVERIFY2(b.pronto(&perche), qPrintable(perche));
        // One queue of events, in the order they happen: the open of the
        // port's device and the folders made in the program folder.
        const int avvisi = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(avvisi >= 0);
        QVERIFY(inotify_add_watch(avvisi, QFile::encodeName(b.centralina().linea().slave()).constData(), IN_OPEN)
                >= 0);
        QVERIFY(inotify_add_watch(avvisi, QFile::encodeName(b.cartella()).constData(), IN_CREATE) >= 0);

        QProcess& vork = b.AvvioVork();
        QVERIFY(vork.waitForStarted(Attesa));
        QStringList ordine;
        QDeadlineTimer scadenza(Attesa);
        while (!(ordine.contains("port") && ordine.contains("ARCHIVI")) && !scadenza.hasExpired()) {
            pollfd p{avvisi, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            alignas(inotify_event) char blocco[4096];
            const ssize_t n = read(avvisi, blocco, sizeof blocco);
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(blocco + i);
                if (e->mask & IN_OPEN)
                    ordine << "port";
                else if (e->len && QByteArray(e->name) == "ARCHIVI")
                    ordine << "ARCHIVI";
                i += ssize_t(sizeof(inotify_event)) + e->len;
            }
        }
        close(avvisi);
        QVERIFY2(ordine.contains("port") && ordine.contains("ARCHIVI"), qPrintable(ordine.join(' ')));
        QVERIFY2(ordine.indexOf("port") < ordine.indexOf("ARCHIVI"), qPrintable(ordine.join(' ')));
    }

    // A port that cannot be opened is reported once, and start-up goes on
    // without an ECU: the settings files are still completed and the
    // program keeps running.
    void portaMancante()
    {
        BancoE2E b;
        QString perche;
        QVERIFY2(b.pronto(&perche), qPrintable(perche));
        {
            QFile f(b.percorso("CONFIG.INI"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[SERIALE]\r\nCOM=COM9\r\n");
        }
        QVERIFY(QFile::link(b.percorso("nessuno"), b.percorso("COM9")));  // no such device

        QProcess& vork = b.AvvioVork();
        QVERIFY(vork.waitForStarted(Attesa));
        // VORK.INI is created after the port has been tried.
        QTRY_COMPARE_WITH_TIMEOUT(profileString(b.percorso("VORK.INI"), "SCHEMI", "Directory", "x"), QString(),
                                  Attesa);
        QByteArray errori;
        const QByteArray messaggio = (testo(171) + ": " + testo(669)).toLocal8Bit();
        QTRY_VERIFY_WITH_TIMEOUT((errori += vork.readAllStandardError()).contains(messaggio), Attesa);
        QCOMPARE(errori.count(messaggio), 1);
        QCOMPARE(vork.state(), QProcess::Running);
        QCOMPARE(profileString(b.percorso("CONFIG.INI"), "SERIALE", "COM", ""), QString("COM9"));
        QVERIFY(b.trameRicevute().isEmpty());
    }

    // A settings file that is no settings file (a FIFO, a link to an
    // endless device, a file of megabytes, a folder) reads as a missing one:
    // the program starts on the defaults, neither waiting for ever nor
    // filling memory, reaches its event loop (it ends on a request from
    // outside) and leaves the thing as it was.
    void impostazioniNonFile_data() { nonfile::RigheFileImpostazioni(); }
    void impostazioniNonFile()
    {
        QFETCH(QString, nome);
        QFETCH(QString, genere);
        BancoE2E b;
        QString perche;
        QVERIFY2(b.pronto(&perche), qPrintable(perche));
        const QString percorso = b.percorso(nome);
        QVERIFY(nonfile::Creo(percorso, genere));
        const QString prima = nonfile::Descrivo(percorso);

        QProcess& vork = b.AvvioVork();
        QVERIFY(vork.waitForStarted(Attesa));
        Sorvegliante s(("Vork with a " + genere + " as " + nome).toStdString(), Attesa / 1000, 512,
                       pid_t(vork.processId()));
        // A CONFIG.INI that cannot be read gives the readers' defaults; one
        // that is missing would have been written with 38400 baud.
        const QString linea = nome == u"CONFIG.INI" ? "19200,N,8,1" : "38400,N,8,1";
        QTRY_COMPARE_WITH_TIMEOUT(b.centralina().ImpostazioniLinea(), linea, Attesa);
        // The archives are made once the program takes requests to end.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(b.percorso("ARCHIVI")).isDir(), Attesa);
        vork.terminate();
        QVERIFY(vork.waitForFinished(Attesa));
        QVERIFY(!s.intervenuto());
        QCOMPARE(vork.exitStatus(), QProcess::NormalExit);
        QCOMPARE(vork.exitCode(), 0);
        QCOMPARE(nonfile::Descrivo(percorso), prima);
    }

    // The line hangs up under the running program (an adapter pulled out):
    // the port is closed, not polled for good, and the user is told once.
    void lineaCaduta()
    {
        BancoE2E b;
        QString perche;
        QVERIFY2(b.pronto(&perche), qPrintable(perche));
        QProcess& vork = b.AvvioVork();
        QVERIFY(vork.waitForStarted(Attesa));
        QTRY_VERIFY_WITH_TIMEOUT(b.trameRicevute().size() >= 2, Attesa);  // the initial read runs

        const QString linea = b.centralina().linea().slave();
        const QString fd = QStringLiteral("/proc/%1/fd").arg(vork.processId());
        auto aperta = [&] {
            for (const QFileInfo& f : QDir(fd).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                if (f.symLinkTarget() == linea)
                    return true;
            return false;
        };
        QVERIFY(aperta());

        QVERIFY(b.centralina().ImpostoGuasto(ecusim::Guasto::LineaChiusa, true));
        QTRY_VERIFY_WITH_TIMEOUT(!aperta(), Attesa);
        QByteArray errori;
        const QByteArray messaggio = (testo(171) + ": " + testo(669)).toLocal8Bit();
        QTRY_VERIFY_WITH_TIMEOUT((errori += vork.readAllStandardError()).contains(messaggio), Attesa);
        QCOMPARE(errori.count(messaggio), 1);
        QCOMPARE(vork.state(), QProcess::Running);
    }

    // The first live frame of a connection starts the initial read: 32
    // blocks of 16 bytes, and FILEEE.APP holds the ECU's image.
    void letturaIniziale()
    {
        BancoE2E b;
        QString perche;
        QVERIFY2(b.pronto(&perche), qPrintable(perche));
        b.centralina().CaricoImmagine(ecusim::ImmagineCampione(ecusim::Genere{2, false}));

        QProcess& vork = b.AvvioVork();
        QVERIFY(vork.waitForStarted(Attesa));
        QList<QByteArray> attese;
        for (int a = 0; a < 512; a += 16)
            attese << trame::Lettura('L', a, 16);
        QTRY_COMPARE_WITH_TIMEOUT(b.trameRicevute(), attese, Attesa);
        QTRY_COMPARE_WITH_TIMEOUT(b.centralina().registro().filtro(ecusim::Voce::Inviata, 'l').size(), 32, Attesa);

        const QByteArray atteso = ecusim::TestoVRK(b.centralina().Eeprom());
        QByteArray scritto;
        QTRY_COMPARE_WITH_TIMEOUT(([&] {
                                      QFile f(b.percorso("FILEEE.APP"));
                                      scritto = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                                      return scritto;
                                  }()),
                                  atteso, Attesa);
        // The live stream goes on and the program keeps it (no new read).
        const int prima = b.trameInviate('D').size();
        QTRY_VERIFY_WITH_TIMEOUT(b.trameInviate('D').size() >= prima + 30, Attesa);
        QCOMPARE(b.trameRicevute().size(), 32);
        QCOMPARE(vork.state(), QProcess::Running);
    }

    // A restore killed while it overwrote a card (the local file kept
    // aside, the set's file in its place, the row not yet stored): the next
    // start puts the local file back under its row, and nothing of the
    // overwrite stays beside it.
    void sovrascritturaInterrotta()
    {
        BancoE2E b;
        QString perche;
        QVERIFY2(b.pronto(&perche), qPrintable(perche));
        const QString database = b.percorso("ARCHIVI/ARCHIVIO.MDB");
        const QString cartella = b.percorso("ARCHIVI/EEPROM/Fiat/Punto");
        const QString file = cartella + "/AB12.VRK";
        const auto scrivo = [&](const QByteArray& contenuto) {
            QFile f(file);
            return f.open(QIODevice::WriteOnly) && f.write(contenuto) == contenuto.size();
        };
        QVERIFY(archivio::CreoArchivioEEPROM(b.cartella(), "ARCHIVIO.MDB"));
        QVERIFY(QDir().mkpath(cartella));
        QVERIFY(scrivo("locale"));
        {
            auto db = platform::Database::Apro(database);
            auto rs = db->AproTabella("EEPROM");
            rs->Nuovo();
            for (const auto& [campo, valore] : {std::pair{"MARCA", "Fiat"}, {"MODELLO", "Punto"}, {"FILE", "AB12"}})
                rs->Imposto(campo, valore);
            QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
            // Never finished nor destroyed: the kill.
            auto* s = new salvataggio::Sovrascrittura(database);
            QCOMPARE(s->Inizio("EEPROM", rs->Riga(), salvataggio::LeggoRiga(*rs), file), ErroreFile::Nessuno);
        }
        QVERIFY(scrivo("set"));

        QProcess& vork = b.AvvioVork();
        QVERIFY(vork.waitForStarted(Attesa));
        QTRY_COMPARE_WITH_TIMEOUT(QDir(cartella).entryList(QDir::Files | QDir::Hidden), QStringList{"AB12.VRK"},
                                  Attesa);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("locale"));
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(b.percorso("ARCHIVI/.ARCHIVIO.MDB.~sovrascrivo")), Attesa);
    }
};

QTEST_GUILESS_MAIN(TestAvvio)
#include "test_e2e_avvio.moc"
