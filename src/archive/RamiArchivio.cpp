/*
 * Connects reply frames to window methods by exchange state and frame letter. The owner is looked
 * up anew for each frame, so no window pointer is kept here.
 */
#include "RamiArchivio.h"

#include "Infile.h"
#include "Programma.h"

#include <Collegamento.h>

namespace archivio {

void RegistroRamiArchivio(Collegamento& link)
{
    // A window closed in the middle leaves nothing to fill: the exchange ends.
    auto ramo = [&link]<class F>(void (F::*risposta)(const QByteArray&)) {
        return [&link, risposta](const QByteArray& trama) {
            if (auto* f = dynamic_cast<F*>(link.Proprietaria()))
                (f->*risposta)(trama);
            else
                link.InterrompoScambio();
        };
    };
    // Replies with the letter 'i' occur in three states, so the state decides which method gets
    // them.
    link.RegistroRamo(StatoSalvaInFile, 'i', ramo(&Infile::RispostaTarga));
    link.RegistroRamo(StatoSalvaInFile, 'l', ramo(&Infile::RispostaBlocco));
    link.RegistroRamo(StatoProgrammazioneEE, 'i', ramo(&Programma::RispostaBlocco));
    link.RegistroRamo(StatoScritturaTarga, 'i', ramo(&Programma::RispostaTarga));
}

}  // namespace archivio
