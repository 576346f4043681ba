/*
 * Opens the simulator's end of the line and moves raw bytes over it without blocking. Both ways of
 * opening close the old descriptors first and fill in the members only on success; after that, an
 * empty dispositivo_ means a pseudo-terminal. Chiudo drops the descriptors but keeps the slave,
 * device and link names, which is what lets Riapro bring back the same setup. A link needs an open
 * pair first, because it points to slave_.
 */
#include "Linea.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace ecusim {
namespace {

// Reads errno, so callers build the message before they close anything: close() may change it.
QString erroreSistema(const char* cosa)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(cosa), QString::fromLocal8Bit(std::strerror(errno)));
}

bool impostoCrudo(int fd, speed_t velocita)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return false;
    cfmakeraw(&t);
    // CSIZE is a field of several bits and must be cleared before CS8 is set. Hardware flow
    // control goes off so that a cable without those wires cannot hold up writing.
    t.c_cflag &= ~(CSTOPB | PARENB | CSIZE | CRTSCTS);
    // CLOCAL ignores the modem control lines; without CREAD nothing would be received.
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    // With O_NONBLOCK this makes a read with nothing waiting fail with
    // EAGAIN, so that 0 means the other end has gone.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, velocita);
    cfsetospeed(&t, velocita);
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

int baud(speed_t v)
{
    // A speed_t is a code that need not equal the rate, hence the table. A speed that is not
    // listed gives 0.
    static const struct {
        speed_t codice;
        int valore;
    } tabella[] = {{B50, 50},       {B75, 75},       {B110, 110},       {B134, 134},       {B150, 150},
                   {B200, 200},     {B300, 300},     {B600, 600},       {B1200, 1200},     {B1800, 1800},
                   {B2400, 2400},   {B4800, 4800},   {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
                   {B57600, 57600}, {B115200, 115200}, {B230400, 230400}, {B460800, 460800}};
    for (const auto& r : tabella)
        if (r.codice == v)
            return r.valore;
    return 0;
}

bool riagganciata(int fd)
{
    // The zero timeout makes this a mere look. poll() reports POLLHUP and POLLERR without their
    // being asked for.
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR));
}

}  // namespace

Linea::~Linea()
{
    // The link goes while the pair is still open, so its pts name cannot yet belong to another
    // terminal.
    Scollego();
    chiudoDescrittori();
}

void Linea::chiudoDescrittori()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (slaveFd_ >= 0)
        ::close(slaveFd_);
    // The -1 marks both as closed, which makes a second call harmless.
    fd_ = slaveFd_ = -1;
}

bool Linea::AproPseudoTerminale(QString* errore)
{
    chiudoDescrittori();
    dispositivo_.clear();
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0) {
        *errore = erroreSistema("posix_openpt");
        return false;
    }
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        *errore = erroreSistema("grantpt/unlockpt");
        ::close(master);
        return false;
    }
    // ptsname returns a buffer that later calls overwrite, so the name is copied at once. The
    // slave can be opened only after unlockpt.
    const QString nome = QString::fromLocal8Bit(ptsname(master));
    // Holding the slave side open keeps the pair alive while no PC has it open.
    const int slave = ::open(nome.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0) {
        *errore = erroreSistema("open slave");
        ::close(master);
        return false;
    }
    // Raw, so nothing is echoed back; 9600 baud until the PC configures it,
    // which shows in Impostazioni().
    if (!impostoCrudo(master, B9600)) {
        *errore = erroreSistema("tcsetattr");
        ::close(slave);
        ::close(master);
        return false;
    }
    // Reached only when every step has worked; until here the descriptors are locals, and each
    // failure closes them itself.
    fd_ = master;
    slaveFd_ = slave;
    slave_ = nome;
    return true;
}

bool Linea::AproDispositivo(const QString& percorso, QString* errore)
{
    chiudoDescrittori();
    // dispositivo_ must not be cleared here as well: Riapro passes that very member as `percorso`,
    // and the path would be empty before it is opened. A device that fails to reopen thus keeps
    // its path for another try.
    slave_.clear();
    const int fd = ::open(percorso.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *errore = erroreSistema("open");
        return false;
    }
    if (!impostoCrudo(fd, B38400)) {
        *errore = erroreSistema("tcsetattr");
        ::close(fd);
        return false;
    }
    fd_ = fd;
    dispositivo_ = percorso;
    return true;
}

bool Linea::Riapro(QString* errore)
{
    if (!dispositivo_.isEmpty())
        return AproDispositivo(dispositivo_, errore);
    if (!AproPseudoTerminale(errore))
        return false;
    // The new pair may have another pts name, so the link is made again. Collego accepts the old
    // one because it points into /dev/pts/. If linking fails, the result is false but the new pair
    // stays open.
    if (!link_.isEmpty()) {
        const QString link = link_;
        return Collego(link, errore);
    }
    return true;
}

void Linea::Chiudo()
{
    chiudoDescrittori();
}

bool Linea::Collego(const QString& percorso, QString* errore)
{
    if (slave_.isEmpty()) {
        *errore = QStringLiteral("only a pseudo-terminal can be linked");
        return false;
    }
    const QFileInfo info(percorso);
    // Tested before exists(), which follows links: a link to a missing target would count as
    // absent there, and QFile::link would then fail on it.
    if (info.isSymLink()) {
        const QString bersaglio = info.symLinkTarget();
        // A link to /dev/pts/7 may be replaced even while that terminal exists; one to an existing
        // /dev/ttyUSB0 may not.
        const bool sostituibile = bersaglio.startsWith(u"/dev/pts/") || !QFileInfo::exists(bersaglio);
        if (!sostituibile) {
            *errore = QStringLiteral("%1 links to %2: remove it first").arg(percorso, bersaglio);
            return false;
        }
        QFile::remove(percorso);
    } else if (info.exists()) {
        *errore = QStringLiteral("%1 exists and is not a link: remove it first").arg(percorso);
        return false;
    }
    if (!QFile::link(slave_, percorso)) {
        *errore = QStringLiteral("cannot create the link %1").arg(percorso);
        return false;
    }
    link_ = percorso;
    return true;
}

void Linea::Scollego()
{
    if (link_.isEmpty())
        return;
    const QFileInfo info(link_);
    // A link that has since been pointed elsewhere is left alone, but forgotten here all the same.
    if (info.isSymLink() && info.symLinkTarget() == slave_)
        QFile::remove(link_);
    link_.clear();
}

QByteArray Linea::Leggo(bool* chiusa)
{
    QByteArray r;
    if (chiusa)
        *chiusa = false;
    if (fd_ < 0)
        return r;
    char buf[4096];
    // Reads until nothing waits (EAGAIN), another error or end of file. What was read before a
    // hang-up is still returned together with `chiusa`.
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            r.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A read of 0 counts as closed only when poll() confirms the hang-up; EIO is what a
        // terminal gives once its other end has gone.
        if (chiusa && ((n < 0 && errno == EIO) || (n == 0 && riagganciata(fd_))))
            *chiusa = true;
        break;
    }
    return r;
}

// Stops at the first write the line refuses: a 30-byte frame with room for 20 returns 20, and the
// rest is up to the caller. A closed line takes 0.
qsizetype Linea::Scrivo(const QByteArray& dati)
{
    if (fd_ < 0)
        return 0;
    qsizetype fatto = 0;
    while (fatto < dati.size()) {
        const ssize_t n = ::write(fd_, dati.constData() + fatto, size_t(dati.size() - fatto));
        if (n > 0) {
            fatto += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    return fatto;
}

QString Linea::Impostazioni() const
{
    termios t{};
    // A closed line or a failed query gives an empty string, not default settings.
    if (fd_ < 0 || tcgetattr(fd_, &t) != 0)
        return {};
    QChar parita = u'N';
    if (t.c_cflag & PARENB) {
#ifdef CMSPAR
        if (t.c_cflag & CMSPAR)
            parita = (t.c_cflag & PARODD) ? u'M' : u'S';
        else
#endif
            parita = (t.c_cflag & PARODD) ? u'O' : u'E';
    }
    int bitDati = 8;
    switch (t.c_cflag & CSIZE) {
    case CS5: bitDati = 5; break;
    case CS6: bitDati = 6; break;
    case CS7: bitDati = 7; break;
    default: bitDati = 8; break;
    }
    return QStringLiteral("%1,%2,%3,%4")
        .arg(baud(cfgetospeed(&t)))
        .arg(parita)
        .arg(bitDati)
        .arg((t.c_cflag & CSTOPB) ? 2 : 1);
}

}  // namespace ecusim
