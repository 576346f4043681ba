#pragma once
// The serial line as the link sees it: frames go out, what arrived comes in,
// stale input is discarded. LineaPorta puts it on the program's serial port;
// tests use a recording fake.
#include <QByteArray>

namespace platform {
class PortaComm;
}

class Linea {
public:
    virtual ~Linea() = default;
    // Writes the bytes; false when the port is closed or the write failed.
    virtual bool Scrivo(const QByteArray& dati) = 0;
    // Takes every character that arrived since the last call. A line fed
    // by other means (a test that hands the link its input) holds none.
    virtual QByteArray Ricevo() { return {}; }
    // Drops every character waiting in the port.
    virtual void ScartoIngresso() = 0;
};

// The link takes the port's input at the start of each tick, so the port
// raises no receive event: between ticks the line wakes no one.
class LineaPorta : public Linea {
public:
    explicit LineaPorta(platform::PortaComm& porta);
    bool Scrivo(const QByteArray& dati) override;
    QByteArray Ricevo() override;
    void ScartoIngresso() override;

private:
    platform::PortaComm& porta_;
};
