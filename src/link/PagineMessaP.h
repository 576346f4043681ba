#pragma once
// The records of the nine tuning pages, in the one order that the page read
// queues its frames and its reply branches walk them: for each record an
// "L" frame of its stored value and an "R" frame of its running value (some
// records have one of the two only). The n-th "l" reply belongs to the n-th
// record with an "L" frame, the n-th "r" reply to the n-th with an "R".
// Also the live poll's frames, and the conversions between what the ECU
// holds and what the pages show.
#include "TabelleParametri.h"

#include <QByteArray>
#include <QList>

// The record arrays of the tuning pages.
enum class SerieParametro {
    Lambda, AsseTPS, AsseGiri, MappaLamInf, MappaLamSup, CutOff, Minimo, PienoCarico, MappaPC,
    Pompata, MappaPompata, FuoriGiri, Frequenza, Stechiometria, Autoadatt,
};

// One record: its array, its index and, in a map, its column.
struct RifParametro {
    SerieParametro serie = SerieParametro::Lambda;
    int i = 0;
    int j = 0;
    friend bool operator==(const RifParametro&, const RifParametro&) = default;
};

DescrParametro& Parametro(TabelleParametri& tabelle, RifParametro rif);
const DescrParametro& Parametro(const TabelleParametri& tabelle, RifParametro rif);

// What decides a page's records.
struct ContestoPagina {
    int pagina = 0;
    int tipoCentralina = 0;  // 0 AFTM, 1 D_OEM, 2 OEM
    bool rzt = false;        // the RZT edition shows the ten self-adaptivity values
};

struct VocePagina {
    RifParametro rif;
    bool eeprom = true;  // read with "L"
    bool ram = true;     // read with "R"
};

// Every record the page read asks for, in order.
QList<VocePagina> VociPagina(const ContestoPagina& contesto);
// The records the page shows, read or not (the self-adaptivity values are
// cleared in every edition, read only in RZT).
QList<RifParametro> RecordPagina(int pagina);

// The record of the n-th reply of a letter ('l' or 'r') of the page read;
// false when there is none.
bool RecordRisposta(const QList<VocePagina>& voci, char lettera, int n, RifParametro* rif);

// The frames of the page read.
QByteArray CodaLettura(const QList<VocePagina>& voci, const TabelleParametri& tabelle);

// The combo records: their text "      -1" means no item.
bool RecordCombo(RifParametro rif);
// Number of items of a combo record.
int VociCombo(RifParametro rif);

// The live poll's frames. `autoTPS`: the ECU adapts its TPS thresholds
// (the setting does not read 48); `mappaStep`: the full-load control
// combo shows the rpm x step map; `solaLettura`: OEM ECU or KEPA edition.
struct VocePoll {
    RifParametro rif;
    char lettera;  // 'L' or 'R'
};
QList<VocePoll> VociPoll(int pagina, bool autoTPS, bool mappaStep, bool solaLettura);
QByteArray CodaPoll(const QList<VocePoll>& voci, const TabelleParametri& tabelle);

// The value a page shows for what the ECU holds (`grezzo`): the idle
// frequency on its 1..10 scale (bounded to the record's limits for the
// running value), pump times in tenths of a second, pump rpm times 256,
// combo bytes as item indexes (-1 when out of the items).
double ValoreMostrato(RifParametro rif, std::int32_t grezzo, const DescrParametro& record, bool ram);
// The stored value of what a page shows, before the write's rounding: the
// idle level as its frequency (level 1 is 1000, level 10 is 100), pump
// times in the ECU's ticks, pump rpm divided by 256, the map flag as 1 for
// the standard item and 0 for the map, the self-adaptivity type as 00, AA
// or FF; other combos store their item index.
double ValoreGrezzo(RifParametro rif, double mostrato, const DescrParametro& record);
// Whether a combo shows a stored code as an entry whose own code is another:
// a pump type other than 0 and 1 shows "Positiva", a self-adaptivity type
// other than 00, AA and FF "Assente". Writing the page then stores the code
// of the entry shown. The control type is no such case: every byte but 00
// means "Standard".
bool CodiceFuoriLista(RifParametro rif, std::int32_t grezzo);

// The value text a page read gives a record for what the ECU holds: the
// stored value as it comes, the running one within the record's scale.
QString TestoLetto(RifParametro rif, std::int32_t grezzo, const DescrParametro& record, bool ram);

// A reply of the page read: the record's value text and raw value (the
// stored ones for "l", the running ones for "r"), then what follows from
// it: the control type and the stepper reset take both values, and the
// running values of partner records set each other's limits (lean never
// above rich, the cut-off rpm pair 1 apart and above the idle entry, the
// back-to-gas rpm 150 below the switch to petrol).
void RegistroLettura(TabelleParametri& tabelle, RifParametro rif, std::int32_t grezzo, bool ram);

// The record of the n-th reply of a letter of the live poll.
bool RecordPoll(int pagina, char lettera, int n, RifParametro* rif);
// A reply of the poll: the value is both the running and the stored one.
void RegistroPoll(TabelleParametri& tabelle, RifParametro rif, std::int32_t grezzo);
