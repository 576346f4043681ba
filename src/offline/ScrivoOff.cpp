#include "PagineOff.h"

#include "RecordOff.h"
#include "ScritturaOff.h"

#include <Numeri.h>

namespace {

// Writes `grezzo`, rounded halves to even, big-endian at `indirizzo`; bytes
// beyond the image are not written.
void scrivo(QByteArray& dati, int indirizzo, int numByte, double grezzo)
{
    std::uint64_t v = std::uint64_t(platform::ArrotondoPari(grezzo));
    for (int k = numByte - 1; k >= 0; --k) {
        if (indirizzo + k >= 0 && indirizzo + k < dati.size())
            dati[indirizzo + k] = char(v & 0xFF);
        v >>= 8;
    }
}

}  // namespace

SalvataggioOff PreparoSalvataggioOff(const TabelleParametri& tabelle, const ValoriOff& valori,
                                     const ContestoOff& contesto, const ImmagineEE& immagine)
{
    QByteArray dati = immagine.Dati();
    for (int pagina : OrdineScrittura(contesto)) {
        for (const CampoOff& campo : CampiScritti(pagina, contesto, tabelle, valori)) {
            // An untouched field keeps its bytes as they are, so that a value
            // never drifts through its display and a byte two pages share
            // keeps what the page that changed it wrote.
            if (!CampoCambiato(tabelle, valori, contesto, campo))
                continue;
            const double grezzo = GrezzoCampo(tabelle, valori, contesto, campo);
            const int numByte = Indirizzo(tabelle, campo).NumByte;
            if (!EntraInByte(grezzo, numByte))
                continue;  // the checks refuse it before a save
            for (int indirizzo : IndirizziCampo(tabelle, immagine, campo))
                scrivo(dati, indirizzo, numByte, grezzo);
        }
    }

    SalvataggioOff s;
    s.immagine = dati;
    s.tabelle = tabelle;
    const auto salvata = ImmagineEE::DaByte(dati);
    s.vista = DecodificoImmagineOff(salvata ? *salvata : immagine, contesto, s.tabelle);
    return s;
}
