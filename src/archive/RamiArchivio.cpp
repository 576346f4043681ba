#include "RamiArchivio.h"

#include "Infile.h"

#include <Collegamento.h>

namespace archivio {

void RegistroRamiArchivio(Collegamento& link)
{
    // A window closed in the middle leaves nothing to fill: the exchange ends.
    auto infile = [&link](void (Infile::*ramo)(const QByteArray&)) {
        return [&link, ramo](const QByteArray& trama) {
            if (auto* f = dynamic_cast<Infile*>(link.Proprietaria()))
                (f->*ramo)(trama);
            else
                link.InterrompoScambio();
        };
    };
    link.RegistroRamo(StatoSalvaInFile, 'i', infile(&Infile::RispostaTarga));
    link.RegistroRamo(StatoSalvaInFile, 'l', infile(&Infile::RispostaBlocco));
}

}  // namespace archivio
