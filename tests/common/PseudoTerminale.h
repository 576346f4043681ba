#pragma once
// A pseudo-terminal pair for tests: the test holds the master side, the
// program under test opens the slave side through a "COMn" link.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

class PseudoTerminale {
public:
    PseudoTerminale()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            slave_ = QString::fromLocal8Bit(ptsname(master_));
            termios t{};
            tcgetattr(master_, &t);
            cfmakeraw(&t);
            tcsetattr(master_, TCSANOW, &t);
        }
    }
    ~PseudoTerminale()
    {
        if (master_ >= 0)
            ::close(master_);
    }
    PseudoTerminale(const PseudoTerminale&) = delete;
    PseudoTerminale& operator=(const PseudoTerminale&) = delete;

    bool valido() const { return master_ >= 0 && !slave_.isEmpty(); }
    QString slave() const { return slave_; }

    // Makes `cartella`/`nome` a symbolic link to the slave side.
    bool collego(const QString& cartella, const QString& nome) const
    {
        const QString link = cartella + u'/' + nome;
        QFile::remove(link);
        return QFile::link(slave_, link);
    }

    // Closes the master side: the slave side's line hangs up, as when a USB
    // adapter is pulled out.
    void chiudo()
    {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

    void scrivo(const QByteArray& dati) const
    {
        qsizetype fatto = 0;
        while (fatto < dati.size()) {
            const auto n = ::write(master_, dati.constData() + fatto, size_t(dati.size() - fatto));
            if (n <= 0)
                break;
            fatto += n;
        }
    }

    // Whatever the slave side has written so far.
    QByteArray leggo() const
    {
        QByteArray r;
        char buf[4096];
        for (;;) {
            const auto n = ::read(master_, buf, sizeof buf);
            if (n <= 0)
                break;
            r.append(buf, n);
        }
        return r;
    }

private:
    int master_ = -1;
    QString slave_;
};
