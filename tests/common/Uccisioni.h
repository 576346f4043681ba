#pragma once
// Kills at random moments: the test program started again as a worker
// (first argument "--lavoro", then the worker's own), killed with SIGKILL
// after a random delay, and what it left checked after each kill.
#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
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

// Starts `volte` workers with `argomenti`, kills each between `minimo` and
// `massimo` ms after its start and then calls `controllo`, which gives the
// first fault it finds (empty: none). The first fault, with the kill it
// followed; empty when every check passed.
inline QString UccidoACaso(const QStringList& argomenti, int volte, int minimo, int massimo,
                           const std::function<QString()>& controllo)
{
    for (int i = 0; i < volte; ++i) {
        QProcess lavoro;
        lavoro.setProcessChannelMode(QProcess::ForwardedChannels);
        lavoro.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--lavoro")} + argomenti);
        if (!lavoro.waitForStarted())
            return QStringLiteral("the worker did not start");
        QThread::msleep(QRandomGenerator::global()->bounded(minimo, massimo));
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
