#pragma once
// A serial port with the shape of the communications control the system was
// designed around: a port number, a settings text such as "38400,N,8,1",
// output of raw bytes, input of whatever waits, a receive event, open and
// close. Port n is the program folder's entry named "COMn" when there is one
// (a link to /dev/ttyUSB0, or to a test's pseudo-terminal), else /dev/ttyS(n-1).
// With a receive threshold of 0 the port raises no receive event and does
// not watch the line: the program takes the input when it polls, and the
// line wakes no one between polls.
#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

namespace platform {

class PortaComm : public QObject {
    Q_OBJECT
public:
    explicit PortaComm(const QString& cartellaProgramma, QObject* parent = nullptr);
    ~PortaComm() override;

    // Port number 1..n; refused (false) while the port is open or for n < 1.
    bool setCommPort(int numero);
    int commPort() const { return numero_; }

    // "baud,parity,data,stop": refused (false, settings unchanged) when the
    // text does not have four fields or a field is not one the port knows.
    bool setSettings(const QString& impostazioni);
    QString settings() const { return impostazioni_; }

    // The receive threshold: 0, no receive event (input() reads the line,
    // and notices a hang-up, when the program polls); 1 or more, the
    // receive event as characters arrive. 1 at start.
    void setRThreshold(int soglia);
    int rThreshold() const { return soglia_; }

    // Opens or closes the port; false when the port cannot be opened with the
    // current settings (errorString() tells why).
    bool setPortOpen(bool aperta);
    bool portOpen() const;

    // Writes the bytes; false when the port is closed or the write failed.
    bool output(const QByteArray& dati);
    // Takes every byte waiting in the input.
    QByteArray input();
    int inBufferCount() const;
    // Drops every byte waiting in the input, in the driver's buffer too.
    void discardInput();

    // The device that port `numero` stands for in this program folder.
    QString dispositivo(int numero) const;
    QString errorString() const { return errore_; }

signals:
    // Characters have arrived (the receive event; never with a threshold
    // of 0).
    void ricevuto();
    // The line hung up (an adapter unplugged, the device gone): the port has
    // been closed and stays closed until it is opened again. Sent once per
    // opening.
    void lineaCaduta();

private:
    struct Parametri {
        qint32 baud;
        QSerialPort::Parity parita;
        QSerialPort::DataBits bitDati;
        QSerialPort::StopBits bitStop;
    };
    static bool interpreto(const QString& impostazioni, Parametri* p);
    void erroreLinea(QSerialPort::SerialPortError errore);
    void lineaGiu(const QString& motivo);
    void regoloNotifica();
    QByteArray leggoLinea();

    QString cartella_;
    int numero_ = 1;
    QString impostazioni_ = QStringLiteral("9600,N,8,1");
    QSerialPort porta_;
    QString errore_;
    bool caduta_ = false;  // a hang-up is being handled
    int soglia_ = 1;
};

}  // namespace platform
