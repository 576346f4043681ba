#pragma once
// The serial line as the link sees it: frames go out, stale input is
// discarded. LineaPorta puts it on the program's serial port; tests use a
// recording fake.
#include <QByteArray>

namespace platform {
class PortaComm;
}
class Collegamento;

class Linea {
public:
    virtual ~Linea() = default;
    // Writes the bytes; false when the port is closed or the write failed.
    virtual bool Scrivo(const QByteArray& dati) = 0;
    // Drops every character waiting in the port.
    virtual void ScartoIngresso() = 0;
};

class LineaPorta : public Linea {
public:
    explicit LineaPorta(platform::PortaComm& porta) : porta_(porta) {}
    bool Scrivo(const QByteArray& dati) override;
    void ScartoIngresso() override;

private:
    platform::PortaComm& porta_;
};

// The port's receive event appends what arrived to the link's receive
// buffer, and does nothing else.
void CollegoRicezione(platform::PortaComm& porta, Collegamento& collegamento);
