#include "Linea.h"

#include "Collegamento.h"

#include <PortaComm.h>

void LineaPorta::Scrivo(const QByteArray& dati)
{
    porta_.output(dati);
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
