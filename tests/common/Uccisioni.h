#pragma once
// Kills at random moments: the test program started again as a worker
// (first argument "--lavoro", then the worker's own), killed with SIGKILL
// after a random delay, and what it left checked after each kill.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <functional>
#include <optional>

#include <csignal>
#include <sys/types.h>

// The worker's arguments, when this run is a worker; null otherwise.
inline std::optional<QStringList> ArgomentiLavoro(const QCoreApplication& app)
{
    const QStringList a = app.arguments();
    if (a.value(1) != QLatin1String("--lavoro"))
        return std::nullopt;
    return a.mid(2);
}

// Runs `una` here (a whole run of the work, which must end with 0), then
// starts `volte` workers with `argomenti` and kills each anywhere in its
// first two runs (between 5 ms after its start and the time of two runs
// measured on `una`, so the kills fall alike on a fast machine and on a
// loaded one), calling `controllo` after each kill; it gives the first fault
// it finds (empty: none). The first fault, with the kill it followed; empty
// when every check passed.
inline QString UccidoACaso(const QStringList& argomenti, int volte, const std::function<int()>& una,
                           const std::function<QString()>& controllo)
{
    QElapsedTimer tempo;
    tempo.start();
    if (una() != 0)
        return QStringLiteral("a run to its end failed");
    const int massimo = 60 + 2 * int(tempo.elapsed());
    for (int i = 0; i < volte; ++i) {
        QProcess lavoro;
        lavoro.setProcessChannelMode(QProcess::ForwardedChannels);
        lavoro.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--lavoro")} + argomenti);
        if (!lavoro.waitForStarted())
            return QStringLiteral("the worker did not start");
        QThread::msleep(QRandomGenerator::global()->bounded(5, massimo));
        if (lavoro.state() != QProcess::Running)
            return QStringLiteral("the worker ended by itself, code %1").arg(lavoro.exitCode());
        ::kill(pid_t(lavoro.processId()), SIGKILL);
        lavoro.waitForFinished();
        const QString guasto = controllo();
        if (!guasto.isEmpty())
            return QStringLiteral("after kill %1: %2").arg(i + 1).arg(guasto);
    }
    return {};
}

// Whether `righe` are the rows of `a` or the rows of `b` whole, in any order
// (each row compared as its text Riga()).
template <typename T>
bool UnaDelleDue(const QList<T>& righe, const QList<T>& a, const QList<T>& b)
{
    const auto testi = [](const QList<T>& elenco) {
        QStringList t;
        for (const T& riga : elenco)
            t << riga.Riga();
        t.sort();
        return t;
    };
    const QStringList r = testi(righe);
    return r == testi(a) || r == testi(b);
}

// The main of such a test: a worker's run when the arguments say so, else
// the test class's slots.
#define UCCISIONI_MAIN(Classe, lavoro)                                                                                 \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QCoreApplication app(argc, argv);                                                                              \
        if (const auto argomenti = ArgomentiLavoro(app))                                                               \
            return lavoro(*argomenti);                                                                                 \
        Classe prova;                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&prova, argc, argv);                                                                       \
    }
