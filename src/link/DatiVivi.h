#pragma once
// The live data: the current sample decoded from the ECU's live frames, the
// queues of samples waiting for the chart files and the recording file, the
// ring of recent samples, the conversion of raw values into physical units
// and the descriptors of the chart channels. Written by the link's live-frame
// handler; read by the live window, the tuning and settings windows.
#include <QString>
#include <array>
#include <cstdint>

constexpr int NumValori = 16;     // values of a sample, channels 0 to 15
constexpr int NumCanali = 17;     // chart channels; 16 is the sample counter
constexpr int DimCoda = 241;      // samples queued for a file before it is written
constexpr int DimAnello = 621;    // recent samples kept for the chart rescaling
constexpr int LargFisico = 8;     // width of a physical value text
constexpr int LargUC = 4;         // width of an ECU-unit value text

// One live sample.
struct CampioneDati {
    std::array<QString, NumValori> ValoreFisico;  // 8 characters each
    std::array<QString, NumValori> ValoreUC;      // 4 characters each, as received
    std::int32_t NumCampione = 0;

    CampioneDati();
    // Every text blank.
    void Svuoto();
};

// Raw-to-physical conversion of one channel.
struct Conversione {
    std::int16_t MinUC = 0;
    std::int16_t MaxUC = 0;
    float MinFisico = 0;
    float MaxFisico = 0;
};

// One chart channel. Per unit mode m: 0 physical, 1 ECU units.
struct DescrCanale {
    QString Nome;           // 20 characters
    int Riga = -1;          // row in the live panel, -1 not shown there
    QString UnitaFisica;    // 6 characters
    QString UnitaUC;        // 6 characters
    std::array<std::int32_t, 2> Minimo{};     // configured axis limits
    std::array<std::int32_t, 2> Massimo{};
    std::array<std::int16_t, 2> Divisioni{};  // major divisions
    std::array<std::int16_t, 2> Tacche{};     // minor ticks per division
    std::array<std::int16_t, 2> Margine{};    // axis margin in percent
    std::array<QString, 2> FormatoValore;
    bool InGrafico = false;
    std::array<std::int32_t, 2> InizioScala{};
    std::array<std::int32_t, 2> FineScala{};
    std::array<double, 2> ValoreMin{};        // running range
    std::array<double, 2> ValoreMax{};
};

struct DatiVivi {
    // (0) the current sample; (1) the previous one, kept by the live window.
    std::array<CampioneDati, 2> DatiAttuali;
    std::array<CampioneDati, DimCoda> BufferGrafici;
    int IndiceBufferGrafici = -1;
    std::array<CampioneDati, DimCoda> BufferFileDati;
    int IndiceBufferDati = -1;
    std::array<CampioneDati, DimAnello> AnelloCampioni;
    int IndiceAnello = -1;

    std::array<Conversione, NumValori> Conversioni{};
    std::array<DescrCanale, NumCanali> Canali;
    int UnitaCentralina = 1;  // unit mode the live window shows

    // Chart slots: the channel on each of the four charts (-1 none) and a
    // second field; layouts of the four charts in twips (left, top, width,
    // height each).
    std::array<std::array<int, 2>, 4> CanaliGrafico{};
    std::array<int, 16> PosizioniGrafici{};
    bool NuoviDati = false;
    bool GraficiAperti = false;
    // The recording file, empty when no recording runs.
    QString NomeFileDati;
};

// Entries 0 to 4 of the conversion table: rpm, lambda, TPS, gas level,
// stepper position. The others stay zero and are never used.
void InizializzoConversioni(DatiVivi& dati);

// Physical value of a raw value of channel `canale`, formatted with the
// channel's format in the shown unit mode and right-aligned in 8 characters;
// "********" when the channel has no usable conversion.
QString ConvertoValore(const DatiVivi& dati, float valore, int canale);

// Axis of a chart from its running range: `divisioni` equal steps that cover
// the range with `margine` percent on each side.
void CalcoloScala(double min, double max, int margine, int divisioni, std::int32_t& inizio, std::int32_t& fine);

// The sample state of a cleared chart: texts blank, sample numbers 0 (current)
// and -1 (previous), chart queue and ring emptied, every axis back to its
// configured limits and the running ranges cleared.
void AzzeroCampioni(DatiVivi& dati);
