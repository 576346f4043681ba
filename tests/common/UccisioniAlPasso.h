#pragma once
// Kills at every step of a work, one after the other, instead of at random
// moments: a step is a call that renames or removes an entry of a folder
// (rename, renameat, renameat2, unlink, unlinkat, rmdir), the moments where
// what lies on disk changes. This executable defines those calls, so the
// program's own code and the libraries it uses (Qt, SQLite) reach them here
// first; each is counted while counting is on and handed on to the C
// library. A worker told to stop at step k raises SIGKILL at the k-th,
// before it runs: the kill falls exactly between two steps, the same way on
// any machine. Include it in one file of a test program only.
#include "Uccisioni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace passi {

inline bool Conto = false;  // steps are counted
inline long Contati = 0;    // the steps counted
inline long Fermo = 0;      // the step a worker is killed at (0: none)

inline void Passo()
{
    if (Conto && ++Contati == Fermo)
        std::raise(SIGKILL);
}

template <typename F>
F Vero(F, const char* nome)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nome));
}

// The steps that `lavoro` takes.
inline long ContoPassi(const std::function<void()>& lavoro)
{
    Contati = 0;
    Conto = true;
    lavoro();
    Conto = false;
    return Contati;
}

}  // namespace passi

extern "C" {

int rename(const char* a, const char* b) noexcept
{
    static const auto vero = passi::Vero(&rename, "rename");
    passi::Passo();
    return vero(a, b);
}

int renameat(int da, const char* a, int in, const char* b) noexcept
{
    static const auto vero = passi::Vero(&renameat, "renameat");
    passi::Passo();
    return vero(da, a, in, b);
}

int renameat2(int da, const char* a, int in, const char* b, unsigned int opzioni) noexcept
{
    static const auto vero = passi::Vero(&renameat2, "renameat2");
    passi::Passo();
    return vero(da, a, in, b, opzioni);
}

int unlink(const char* a) noexcept
{
    static const auto vero = passi::Vero(&unlink, "unlink");
    passi::Passo();
    return vero(a);
}

int unlinkat(int da, const char* a, int opzioni) noexcept
{
    static const auto vero = passi::Vero(&unlinkat, "unlinkat");
    passi::Passo();
    return vero(da, a, opzioni);
}

int rmdir(const char* a) noexcept
{
    static const auto vero = passi::Vero(&rmdir, "rmdir");
    passi::Passo();
    return vero(a);
}

}  // extern "C"

// The worker's side: runs `lavoro` to be killed at step `fermo`; 3 when it
// ran to its end.
inline int LavoroAlPasso(long fermo, const std::function<void()>& lavoro)
{
    passi::Fermo = fermo;
    passi::ContoPassi(lavoro);
    return 3;
}

// The folder `da` copied whole to `a`: the state a work starts from, laid
// again before each kill.
inline bool CopioAlbero(const QString& da, const QString& a)
{
    if (!QDir().mkpath(a))
        return false;
    for (const QFileInfo& voce : QDir(da).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString dove = a + u'/' + voce.fileName();
        if (voce.isDir() ? !CopioAlbero(voce.filePath(), dove) : !QFile::copy(voce.filePath(), dove))
            return false;
    }
    return true;
}

// Counts the steps of `una` (a whole run of the work, here), then for each
// step k in turn: the folder `cartella` is laid again as a copy of
// `modello` (the state the work starts from), a worker started with
// `argomenti` and k is killed at step k, and `controllo` looks at what it
// left. The first fault, with the step it followed; empty when every check
// passed.
inline QString UccidoAOgniPasso(const QStringList& argomenti, const QString& modello, const QString& cartella,
                                const std::function<void()>& una, const std::function<QString()>& controllo)
{
    const auto preparo = [&] { return QDir(cartella).removeRecursively() && CopioAlbero(modello, cartella); };
    if (!preparo())
        return QStringLiteral("the folder cannot be laid");
    const long quanti = passi::ContoPassi(una);
    if (quanti == 0)
        return QStringLiteral("the work takes no step");
    for (long k = 1; k <= quanti; ++k) {
        if (!preparo())
            return QStringLiteral("the folder cannot be laid");
        QProcess lavoro;
        lavoro.setProcessChannelMode(QProcess::ForwardedChannels);
        lavoro.start(QCoreApplication::applicationFilePath(),
                     QStringList{QStringLiteral("--lavoro")} + argomenti + QStringList{QString::number(k)});
        if (!lavoro.waitForStarted() || !lavoro.waitForFinished(60000))
            return QStringLiteral("the worker of step %1 did not run").arg(k);
        if (lavoro.exitStatus() != QProcess::CrashExit)
            return QStringLiteral("the worker of step %1 of %2 ended by itself, code %3")
                .arg(k)
                .arg(quanti)
                .arg(lavoro.exitCode());
        const QString guasto = controllo();
        if (!guasto.isEmpty())
            return QStringLiteral("after a kill at step %1 of %2: %3").arg(k).arg(quanti).arg(guasto);
    }
    return {};
}
