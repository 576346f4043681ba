#pragma once
// The ECU's end of the serial line: the master side of a pseudo-terminal
// pair (the PC opens the slave side, usually through a program folder's
// "COMn" link), or a real serial device (a null-modem cable to the PC).
//
// The simulator keeps the slave side open itself too, so the pair survives
// the PC closing and reopening the port, and reads the line settings the PC
// has set on the slave side.
#include <QByteArray>
#include <QString>

namespace ecusim {

class Linea {
public:
    Linea() = default;
    ~Linea();
    Linea(const Linea&) = delete;
    Linea& operator=(const Linea&) = delete;

    // A new pseudo-terminal pair, raw, at 9600 baud until the PC sets it.
    bool AproPseudoTerminale(QString* errore);
    // A serial device, raw, 38400,N,8,1 as the ECU speaks.
    bool AproDispositivo(const QString& percorso, QString* errore);
    // Opens again what was open before Chiudo(): a new pseudo-terminal pair
    // (its link, when there was one, now points to it) or the same device.
    bool Riapro(QString* errore);
    // Closes the line: the PC's port sees it hang up.
    void Chiudo();

    bool aperta() const { return fd_ >= 0; }
    int descrittore() const { return fd_; }
    bool pseudoTerminale() const { return dispositivo_.isEmpty(); }
    // Path of the slave side; empty for a device.
    QString slave() const { return slave_; }

    // Makes `percorso` (a program folder's COM1) a symbolic link to the slave
    // side. An existing entry is replaced only when it is a link to a missing
    // target or to a pseudo-terminal (left by an earlier run); anything else,
    // such as a link to a real adapter, is refused.
    bool Collego(const QString& percorso, QString* errore);
    // Removes the link when it still points to this line's slave side.
    void Scollego();
    QString collegamento() const { return link_; }

    // Every byte waiting. `chiusa` becomes true when the other end has gone
    // (a device unplugged).
    QByteArray Leggo(bool* chiusa = nullptr);
    // Writes as much as the line takes now; the number of bytes written.
    qsizetype Scrivo(const QByteArray& dati);

    // The settings on the line as "baud,parity,data,stop", e.g. "38400,N,8,1".
    QString Impostazioni() const;

private:
    void chiudoDescrittori();

    int fd_ = -1;
    int slaveFd_ = -1;
    QString slave_;
    QString dispositivo_;
    QString link_;
};

}  // namespace ecusim
