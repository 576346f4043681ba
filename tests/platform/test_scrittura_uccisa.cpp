// Saves killed in the middle: a worker replaces an archived image over and
// over and is killed, by the size limit inside a write or at random. After
// each kill the image is one save's whole, and the temporary the kill left
// goes with the next save into the folder.
#include "Uccisioni.h"

#include <ScritturaFile.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Two saves that tell apart at every byte, larger than one write of the disk.
QByteArray Salvataggio(char c)
{
    return QByteArray(2 * 1024 * 1024, c);
}

QByteArray Leggo(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList Voci(const QString& cartella)
{
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                    QDir::Name);
}

// The worker: "ciclo <image>" saves A and B in turn until killed; "troncato
// <image>" saves with a size limit that the system enforces by killing the
// process inside its write.
int Lavoro(const QStringList& argomenti)
{
    const QString immagine = argomenti.value(1);
    if (argomenti.value(0) == QLatin1String("troncato")) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit senzaCore{0, 0};
        setrlimit(RLIMIT_CORE, &senzaCore);
        rlimit limite{};
        getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limite);
        platform::ScrivoFileIntero(immagine, Salvataggio('C'));
        return 2;  // not reached: the limit ends the process
    }
    for (int i = 0;; ++i)
        if (!platform::ScrivoFileIntero(immagine, Salvataggio(i % 2 ? 'B' : 'A')))
            return 1;
}

}  // namespace

class TestScritturaUccisa : public QObject {
    Q_OBJECT
private slots:
    // Killed inside its write: the image as it was, the temporary left
    // beside it; the next save into the folder removes it (also a save
    // killed in its turn, which leaves only its own).
    void uccisaNellaScrittura()
    {
        QTemporaryDir base;
        const QString cartella = base.filePath("ARCHIVI/EEPROM/FIAT/PUNTO");
        QVERIFY(QDir().mkpath(cartella));
        const QString immagine = cartella + "/PAFTM.VRK";
        QVERIFY(platform::ScrivoFileIntero(immagine, Salvataggio('A')));
        for (int volta = 0; volta < 2; ++volta) {
            QProcess lavoro;
            lavoro.start(QCoreApplication::applicationFilePath(), {"--lavoro", "troncato", immagine});
            QVERIFY(lavoro.waitForFinished());
            QCOMPARE(lavoro.exitStatus(), QProcess::CrashExit);
        }
        QCOMPARE(Leggo(immagine), Salvataggio('A'));
        const QStringList lasciate = Voci(cartella);
        QCOMPARE(lasciate.size(), 2);
        QVERIFY2(platform::FileTemporaneo(lasciate[0]), qPrintable(lasciate[0]));
        QCOMPARE(lasciate[1], "PAFTM.VRK");
        // Another file's save into the folder.
        QVERIFY(platform::ScrivoFileIntero(cartella + "/AB12.VRK", Salvataggio('D')));
        QCOMPARE(Voci(cartella), (QStringList{"AB12.VRK", "PAFTM.VRK"}));
    }

    // Killed anywhere: A or B whole, and nothing but the image once the
    // folder has had another save.
    void uccisaACaso()
    {
        QTemporaryDir base;
        const QString immagine = base.filePath("PAFTM.VRK");
        const QString guasto = UccidoACaso(
            {"ciclo", immagine}, 12,
            [&] {
                for (char c : {'A', 'B'})
                    if (!platform::ScrivoFileIntero(immagine, Salvataggio(c)))
                        return 1;
                return 0;
            },
            [&]() -> QString {
                const QByteArray dati = Leggo(immagine);
                if (dati != Salvataggio('A') && dati != Salvataggio('B'))
                    return "the image is neither save whole";
                if (!platform::ScrivoFileIntero(base.filePath("AB12.VRK"), "altra"))
                    return "the next save failed";
                if (Voci(base.path()) != QStringList{"AB12.VRK", "PAFTM.VRK"})
                    return "left in the folder: " + Voci(base.path()).join(' ');
                return {};
            });
        QVERIFY2(guasto.isEmpty(), qPrintable(guasto));
    }
};

UCCISIONI_MAIN(TestScritturaUccisa, Lavoro)
#include "test_scrittura_uccisa.moc"
