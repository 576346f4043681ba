#pragma once
// The PC's end of the simulator's line in a test: the slave side of its
// pseudo-terminal, raw, 38400,N,8,1 unless told otherwise. Frames are cut
// with the program's own cutter.
#include <Trame.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

class LatoPC {
public:
    explicit LatoPC(const QString& slave, speed_t velocita = B38400)
    {
        fd_ = ::open(slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0)
            return;
        termios t{};
        tcgetattr(fd_, &t);
        cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        cfsetispeed(&t, velocita);
        cfsetospeed(&t, velocita);
        tcsetattr(fd_, TCSANOW, &t);
        tcflush(fd_, TCIOFLUSH);
    }
    ~LatoPC()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    LatoPC(const LatoPC&) = delete;
    LatoPC& operator=(const LatoPC&) = delete;

    bool valido() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    void scrivo(const QByteArray& dati) const
    {
        qsizetype fatto = 0;
        while (fatto < dati.size()) {
            const auto n = ::write(fd_, dati.constData() + fatto, size_t(dati.size() - fatto));
            if (n <= 0)
                break;
            fatto += n;
        }
    }

    // Reads what has arrived into the raw stream; false when the line hung up.
    bool leggo()
    {
        char buf[4096];
        for (;;) {
            const auto n = ::read(fd_, buf, sizeof buf);
            if (n > 0) {
                grezzo_.append(buf, n);
                buffer_.append(buf, n);
                continue;
            }
            return !(n == 0 || (n < 0 && errno == EIO));
        }
    }

    // The line has hung up (the simulator closed it).
    bool chiusa() const
    {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 && (p.revents & POLLHUP);
    }

    // Every frame received so far, cut as the program cuts them.
    QList<QByteArray> trame()
    {
        leggo();
        while (auto t = trame::TaglioTrama(buffer_))
            trame_.append(*t);
        return trame_;
    }
    // The frames received so far that are not live frames.
    QList<QByteArray> risposte()
    {
        QList<QByteArray> r;
        for (const QByteArray& t : trame())
            if (trame::Lettera(t) != 'D')
                r.append(t);
        return r;
    }
    const QByteArray& grezzo() const { return grezzo_; }
    void dimentico()
    {
        leggo();
        trame_.clear();
        buffer_.clear();
        grezzo_.clear();
    }

private:
    int fd_ = -1;
    QByteArray buffer_;
    QByteArray grezzo_;
    QList<QByteArray> trame_;
};
