#include "PortaComm.h"

#include "Cartella.h"

#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <utility>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform {

PortaComm::PortaComm(const QString& cartellaProgramma, QObject* parent)
    : QObject(parent), cartella_(cartellaProgramma)
{
    connect(&porta_, &QSerialPort::readyRead, this, [this] {
        if (soglia_ > 0)
            emit ricevuto();
    });
    connect(&porta_, &QSerialPort::errorOccurred, this, &PortaComm::erroreLinea);
}

void PortaComm::erroreLinea(QSerialPort::SerialPortError errore)
{
    if (errore == QSerialPort::ReadError || errore == QSerialPort::ResourceError)
        lineaGiu(porta_.errorString());
}

void PortaComm::lineaGiu(const QString& motivo)
{
    // A hung-up line keeps reporting read errors as fast as it is polled and
    // the port stays open: close it. Not from inside the serial layer's own
    // notification, or the caller's poll, which are still running.
    if (!porta_.isOpen() || caduta_)
        return;
    caduta_ = true;
    errore_ = motivo;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!caduta_)
                return;  // closed or opened again meanwhile
            caduta_ = false;
            porta_.close();
            emit lineaCaduta();
        },
        Qt::QueuedConnection);
}

PortaComm::~PortaComm() = default;

void PortaComm::setRThreshold(int soglia)
{
    soglia_ = qMax(0, soglia);
    if (porta_.isOpen())
        regoloNotifica();
}

void PortaComm::regoloNotifica()
{
    // The serial layer watches the line with a read notifier of its own, which
    // wakes the program at every arrival to copy the characters into its
    // buffer. Without a receive event the line is read when the program
    // polls, and that notifier is switched off. A notifier that cannot be
    // found here leaves the port correct, only wakeful: what the layer reads
    // waits in its buffer, and input() takes that first.
    for (QSocketNotifier* n : porta_.findChildren<QSocketNotifier*>())
        if (n->type() == QSocketNotifier::Read && n->socket() == porta_.handle())
            n->setEnabled(soglia_ > 0);
}

bool PortaComm::setCommPort(int numero)
{
    if (numero < 1 || porta_.isOpen()) {
        errore_ = QStringLiteral("invalid port number");
        return false;
    }
    numero_ = numero;
    return true;
}

bool PortaComm::interpreto(const QString& impostazioni, Parametri* p)
{
    const QStringList campi = impostazioni.split(u',');
    if (campi.size() != 4)
        return false;
    bool ok = false;
    const int baud = campi[0].trimmed().toInt(&ok);
    static const int velocita[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200,
                                   28800, 38400, 56000, 57600, 115200, 128000, 256000};
    if (!ok || std::find(std::begin(velocita), std::end(velocita), baud) == std::end(velocita))
        return false;
    p->baud = baud;

    const QString parita = campi[1].trimmed().toUpper();
    if (parita == u"N")
        p->parita = QSerialPort::NoParity;
    else if (parita == u"E")
        p->parita = QSerialPort::EvenParity;
    else if (parita == u"O")
        p->parita = QSerialPort::OddParity;
    else if (parita == u"M")
        p->parita = QSerialPort::MarkParity;
    else if (parita == u"S")
        p->parita = QSerialPort::SpaceParity;
    else
        return false;

    const int dati = campi[2].trimmed().toInt(&ok);
    if (!ok || dati < 5 || dati > 8)
        return false;
    p->bitDati = QSerialPort::DataBits(dati);

    const QString stop = campi[3].trimmed();
    if (stop == u"1")
        p->bitStop = QSerialPort::OneStop;
    else if (stop == u"1.5")
        p->bitStop = QSerialPort::OneAndHalfStop;
    else if (stop == u"2")
        p->bitStop = QSerialPort::TwoStop;
    else
        return false;
    return true;
}

namespace {

// The terminal layer has no 1.5 stop bits and would quietly use 1: refuse.
bool supportati(QSerialPort::StopBits bitStop, QString* errore)
{
    if (bitStop != QSerialPort::OneAndHalfStop)
        return true;
    *errore = QStringLiteral("1.5 stop bits are not available on this system");
    return false;
}

}  // namespace

bool PortaComm::setSettings(const QString& impostazioni)
{
    Parametri p{};
    if (!interpreto(impostazioni, &p)) {
        errore_ = QStringLiteral("invalid settings: ") + impostazioni;
        return false;
    }
    impostazioni_ = impostazioni;
    if (porta_.isOpen()) {
        if (!supportati(p.bitStop, &errore_))
            return false;
        if (!porta_.setBaudRate(p.baud) || !porta_.setParity(p.parita) || !porta_.setDataBits(p.bitDati)
            || !porta_.setStopBits(p.bitStop)) {
            errore_ = porta_.errorString();
            return false;
        }
    }
    return true;
}

QString PortaComm::dispositivo(int numero) const
{
    const QString voce = TrovoVoce(cartella_, QStringLiteral("COM%1").arg(numero));
    if (QFileInfo::exists(voce) || QFileInfo(voce).isSymLink())
        return voce;
    return QStringLiteral("/dev/ttyS%1").arg(numero - 1);
}

bool PortaComm::setPortOpen(bool aperta)
{
    const bool caduta = std::exchange(caduta_, false);
    if (!aperta) {
        if (porta_.isOpen())
            porta_.close();
        return true;
    }
    if (caduta)
        porta_.close();  // a hung-up line is opened anew
    if (porta_.isOpen())
        return true;
    Parametri p{};
    if (!interpreto(impostazioni_, &p)) {
        errore_ = QStringLiteral("invalid settings: ") + impostazioni_;
        return false;
    }
    if (!supportati(p.bitStop, &errore_))
        return false;
    // Symbolic links are followed to the device, however many: the serial
    // layer takes the device name from the path and would otherwise lock a
    // link, not the device.
    const QString voce = dispositivo(numero_);
    const QString dispositivoVero = QFileInfo(voce).canonicalFilePath();
    porta_.setPortName(dispositivoVero.isEmpty() ? voce : dispositivoVero);
    if (!porta_.open(QIODevice::ReadWrite)) {
        errore_ = porta_.errorString();
        return false;
    }
    if (!porta_.setBaudRate(p.baud) || !porta_.setParity(p.parita) || !porta_.setDataBits(p.bitDati)
        || !porta_.setStopBits(p.bitStop) || !porta_.setFlowControl(QSerialPort::NoFlowControl)) {
        errore_ = porta_.errorString();
        porta_.close();
        return false;
    }
    porta_.clear(QSerialPort::AllDirections);
    regoloNotifica();
    return true;
}

bool PortaComm::portOpen() const
{
    return porta_.isOpen();
}

bool PortaComm::output(const QByteArray& dati)
{
    if (!porta_.isOpen())
        return false;
    return porta_.write(dati) == dati.size();
}

QByteArray PortaComm::input()
{
    if (!porta_.isOpen())
        return {};
    if (soglia_ > 0)
        return porta_.readAll();
    // Only what the layer holds: reading past it would wake its notifier.
    QByteArray dati = porta_.bytesAvailable() > 0 ? porta_.read(porta_.bytesAvailable()) : QByteArray();
    dati += leggoLinea();
    return dati;
}

QByteArray PortaComm::leggoLinea()
{
    if (caduta_)
        return {};
    const int fd = int(porta_.handle());
    pollfd attesa{fd, POLLIN, 0};
    if (::poll(&attesa, 1, 0) <= 0)
        return {};
    QByteArray dati;
    if (attesa.revents & POLLIN) {
        char blocco[4096];
        for (;;) {
            const ssize_t n = ::read(fd, blocco, sizeof blocco);
            if (n > 0) {
                dati.append(blocco, qsizetype(n));
                if (size_t(n) < sizeof blocco)
                    break;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                lineaGiu(qt_error_string(errno));
                return dati;
            }
            break;
        }
    }
    // A line that hung up (an adapter unplugged, the other end gone) reads
    // nothing for good.
    if (attesa.revents & (POLLHUP | POLLERR | POLLNVAL))
        lineaGiu(QStringLiteral("the line hung up"));
    return dati;
}

int PortaComm::inBufferCount() const
{
    if (!porta_.isOpen())
        return 0;
    int nellaLinea = 0;
    if (soglia_ == 0 && ::ioctl(int(porta_.handle()), FIONREAD, &nellaLinea) != 0)
        nellaLinea = 0;
    return int(porta_.bytesAvailable()) + nellaLinea;
}

void PortaComm::discardInput()
{
    if (!porta_.isOpen())
        return;
    porta_.clear(QSerialPort::Input);
    if (soglia_ > 0)
        porta_.readAll();
}

}  // namespace platform
