#pragma once
// The writes of the tuning pages: what `Applica`(0) (the page's values into
// the RAM), `Applica`(1) and the restore on exit (the stored values back
// into the RAM) and `InMemor` (the page's values into the RAM and the
// EEPROM) queue, frame by frame, each frame tagged with the record it
// writes and what that record holds once the ECU has acknowledged it. The
// reply branches walk the same list, so an acknowledgement always finds
// its record whatever was left out of the queue.
//
// Besides the page's records a queue can carry the lambda thresholds the
// ECU is using now (when the engine works in the page's zone) and, on the
// cut-off page always and on the idle page at idle, a read of the running
// stepper reset, whose reply adds the stepper positions derived from it.
//
// A value goes out raw when it is untouched: the stored raw value for
// `Applica`(1) and the restore, the running raw value for a field of the
// page whose number is still the one shown for it. So a value never drifts
// through a display conversion. A value that was never read is never
// written back, and takes part in no exit comparison.
#include "PagineMessaP.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

enum class ModoScrittura {
    Modifica,  // Applica(0): the page's values into the RAM (state 100)
    Iniziale,  // Applica(1) and the restore: the stored values into the RAM (101, 120)
    Memoria,   // InMemor: the page's values into the RAM, then the EEPROM (110)
};

// RAM addresses of the running values a page can write besides its records.
struct IndirizziVivi {
    int SogliaLamInf = 0;
    int SogliaLamSup = 0;
    int CutOff = 0;
    int MinimoInf = 0;
    int MinimoSup = 0;
};

struct ContestoScrittura {
    const TabelleParametri* tabelle = nullptr;
    // The number a page field holds now (a combo its item index, -1 none; a
    // map record stands for its cell). Not used by ModoScrittura::Iniziale.
    std::function<double(RifParametro)> valore;
    int pagina = 0;
    int tipoCentralina = 0;  // 0 AFTM, 1 D_OEM, 2 OEM
    bool rzt = false;        // the RZT edition writes the ten self-adaptivity values
    bool autoTPS = false;    // the ECU sets its TPS thresholds itself: they are not written
    char zona = 0;           // working zone of the engine, '0' to '5'
    IndirizziVivi indirizzi;
};

struct ScritturaMessaP {
    char lettera = 'W';  // 'W', 'I', or 'R' for the stepper reset read
    // The page record written; none for running values and the read.
    std::optional<RifParametro> rif;
    QByteArray trama;
    std::int32_t grezzo = 0;  // what the ECU holds once it has taken the write
};

struct CodaMessaP {
    int pagina = 0;
    IndirizziVivi indirizzi;
    std::vector<ScritturaMessaP> scritture;
    // The first value that does not fit its record's width: nothing of
    // the queue may be sent.
    std::optional<RifParametro> fuoriMisura;
    // What the stepper reset read's reply needs: the cut-off reset
    // percentage (page 1) or the steps per correction (page 2).
    double derivata = 0;

    QByteArray Trame() const;
};

CodaMessaP PreparoScritture(const ContestoScrittura& c, ModoScrittura modo);

// The writes the reply of the stepper reset read adds, `reset` being the
// byte it brought: on the cut-off page the cut-off stepper position
// (percentage x reset / 100), on the idle page the stepper limits at idle
// (reset - steps, reset + steps). Each is rounded (halves to even) and kept
// within 0..255, the stepper's travel.
std::vector<ScritturaMessaP> ScrittureDerivate(const CodaMessaP& coda, int reset);

// The value the ECU holds for a number a page field shows (before the
// rounding), as ValoreGrezzo gives it, but for the lambda control type,
// which the ECU holds as a whole byte (FF standard, 00 the map).
double GrezzoDaValore(RifParametro rif, double valore, const DescrParametro& record);

// The exit comparisons of a page: fields not applied (a field's number
// against its running value) and values not stored (running against
// stored). A value that was never read takes part in none.
struct DifferenzeUscita {
    bool nonApplicati = false;
    bool nonMemorizzati = false;
};
DifferenzeUscita ConfrontoUscita(const ContestoScrittura& c);
