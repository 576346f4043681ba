#include "PortaComm.h"

#include "Cartella.h"

#include <QFileInfo>

#include <utility>

namespace platform {

PortaComm::PortaComm(const QString& cartellaProgramma, QObject* parent)
    : QObject(parent), cartella_(cartellaProgramma)
{
    connect(&porta_, &QSerialPort::readyRead, this, &PortaComm::ricevuto);
    connect(&porta_, &QSerialPort::errorOccurred, this, &PortaComm::erroreLinea);
}

void PortaComm::erroreLinea(QSerialPort::SerialPortError errore)
{
    // A hung-up line keeps reporting read errors as fast as it is polled and
    // the port stays open: close it. Not from inside the serial layer's own
    // notification, which is still running.
    if ((errore != QSerialPort::ReadError && errore != QSerialPort::ResourceError) || !porta_.isOpen() || caduta_)
        return;
    caduta_ = true;
    errore_ = porta_.errorString();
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
    return porta_.readAll();
}

int PortaComm::inBufferCount() const
{
    return porta_.isOpen() ? int(porta_.bytesAvailable()) : 0;
}

void PortaComm::discardInput()
{
    if (!porta_.isOpen())
        return;
    porta_.clear(QSerialPort::Input);
    porta_.readAll();
}

}  // namespace platform
