/*
 * Passes frames and input straight through to the serial port, once its receive threshold is set
 * to zero.
 */
#include "Linea.h"

#include <PortaComm.h>

LineaPorta::LineaPorta(platform::PortaComm& porta) : porta_(porta)
{
    porta_.setRThreshold(0);
}

bool LineaPorta::Scrivo(const QByteArray& dati)
{
    return porta_.output(dati);
}

QByteArray LineaPorta::Ricevo()
{
    return porta_.input();
}

void LineaPorta::ScartoIngresso()
{
    porta_.discardInput();
}
