#include "Linea.h"

#include "Collegamento.h"

#include <PortaComm.h>

bool LineaPorta::Scrivo(const QByteArray& dati)
{
    return porta_.output(dati);
}

void LineaPorta::ScartoIngresso()
{
    porta_.discardInput();
}

void CollegoRicezione(platform::PortaComm& porta, Collegamento& collegamento)
{
    QObject::connect(&porta, &platform::PortaComm::ricevuto, &collegamento,
                     [&porta, &collegamento] { collegamento.AccodoRicezione(porta.input()); });
}
