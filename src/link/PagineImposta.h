#pragma once
// The seven settings pages as the ECU sees them: which records each page
// reads and writes, in which order, how a stored value becomes what the page
// shows, and how a shown value, a value read at opening or a factory default
// becomes the bytes of an "I" frame. The read sender, the write senders and
// the reply branches all walk these tables, so the order is kept once.
//
// Pages: 0 switch-over, 1 TPS, 2 lambda emulation and relay, 3 tank levels,
// 4 return from cut-off, 5 full-load inhibition, 6 rpm correction factor.
#include "TabelleParametri.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

constexpr int NumeroPagineImposta = 7;

// What a record's control shows of its stored value.
enum class CampoImposta {
    Numero,           // the stored number
    Sovrapposizione,  // fuel overlap: stored in 1/1200 s, shown in tenths of a second
    TipoTPS,          // list index 0 or 1
    Adatta,           // the characters "0" to "2", held as 48 to 50
    Rele,             // relay configuration: list index 0 "NP" or 1 "NC1/NC2"
    Fattore,          // rpm correction factor: list index
};

// The idle rpm threshold read last on the TPS page when the live TPS is shown.
constexpr int IndirizzoSogliaGiriMinimo = 60;
constexpr int ByteSogliaGiriMinimo = 2;

// The records of a page, in the order in which they are read and written.
std::vector<DescrImpostazione*> RecordPagina(TabelleParametri& t, int pagina);
std::vector<const DescrImpostazione*> RecordPagina(const TabelleParametri& t, int pagina);
CampoImposta CampoRecord(int pagina, int k);

// The rpm-factor list: the long one from software version 4 (1 for the
// sibling family), which for the sibling family lacks its last entry.
struct ListaFattore {
    bool Lunga = false;
    int Voci = 5;
};
ListaFattore SceltaListaFattore(int versioneSW, bool gemella);

// The neutral value of an empty control in a record's shown form: blanks for
// a text box, -1 for a list without a selection, 47 (-1 + 48) for `Adatta`.
QString TestoNeutro(CampoImposta campo);
// Sets ValoreIniziale and ValoreAttuale of every record of the page to the
// neutral value and forgets their raw values.
void PresetPagina(TabelleParametri& t, int pagina);

// The read requests of a page, one "L" per record; on the TPS page with the
// live TPS the idle rpm threshold last.
QByteArray CodaLetturaImposta(const TabelleParametri& t, int pagina, bool tpsVivo);

// The shown number of a stored value. Odd codes are normalised: a TPS type
// other than 0 and 1 is 0, a self-adapting code outside 48 to 50 is 49, any
// relay code but 1 is 0, an rpm-factor code outside the list is "x 1".
double MostratoDaGrezzo(CampoImposta campo, std::int64_t grezzo, ListaFattore lista);
// The same as the 8-character value text.
QString TestoDaGrezzo(CampoImposta campo, std::int64_t grezzo, ListaFattore lista);
// The stored value of a shown number (before the frame's rounding).
double GrezzoDaMostrato(CampoImposta campo, double mostrato, ListaFattore lista);
// Whether a list shows a stored code as an entry whose own code is another
// (the normalised odd codes above): writing the page then stores the code of
// the entry shown, not the code it was read with.
bool CodiceFuoriLista(CampoImposta campo, std::int64_t grezzo, ListaFattore lista);

// Data digits of a write: the value rounded to a whole number (halves to
// even), two's complement when negative, the last 2 x numByte uppercase
// hexadecimal digits.
QByteArray HexScrittura(double valore, int numByte);
// What those digits store, read back as the ECU will hold it.
std::int32_t GrezzoScritto(double valore, int numByte);

enum class OrigineScrittura {
    Pagina,    // the values on the page (Applica(0))
    Iniziali,  // the values read when the page opened (Applica(1))
    Default,   // the factory defaults (InMemor)
};

// One write of a page: the record, its frame, and what the record holds
// once the ECU has acknowledged it.
struct ScritturaImposta {
    int Record = 0;
    QByteArray Trama;
    QString Attuale;          // the new ValoreAttuale
    std::int32_t Grezzo = 0;  // the new GrezzoAttuale: what the ECU then stores
};

// The writes of a page, in record order. `mostrati` holds, for the values on
// the page, each record's shown form (a box's text, a list index, `Adatta`'s
// index + 48). A record the user left as read goes back as its raw value,
// but for a list code outside its list, which goes as the entry shown;
// the duty cycle is written only when the relay is "NP" or the ECU belongs
// to the sibling family; the relay record of the sibling family, never read,
// is never written.
std::vector<ScritturaImposta> PreparoScrittura(const TabelleParametri& t, int pagina, OrigineScrittura origine,
                                               const QStringList& mostrati, bool gemella, ListaFattore lista);

// The TPS minimum (EEPROM byte 18) and the thresholds measured from it, which
// the capture moves with it: the cut-off and full-load TPS thresholds and,
// when the lambda control works on the threshold map, the map's inner TPS
// breakpoints. All one byte.
constexpr int IndirizzoMinimoTPS = 18;
std::vector<const DescrParametro*> SoglieDipendentiTPS(const TabelleParametri& t, bool mappa);
// The capture's reads: the minimum, then each dependent threshold.
QByteArray CodaLetturaTPS(const TabelleParametri& t, bool mappa);
