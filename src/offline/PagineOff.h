#pragma once
// The pages of the off-line editor over a 512-byte EEPROM image, without
// widgets: what each page shows of the image (decoding), whether the values
// the pages show may be saved (checks), and the image they make (write-back).
// The window fills its controls from a VistaOff, hands back what they show as
// ValoriOff, and calls the checks and the write-back at a save.
//
// Pages: 0 lambda (with the threshold map), 1 cut-off, 2 idle, 3 full load
// (with its two maps), 4 pump (with its map), 5 over-rev, 6 control
// frequency, 7 stoichiometry, 8 self-adaptivity, 9 switch-over, 10 TPS,
// 11 lambda emulation, 12 tank, 13 rpm correction factor, 14 cut-off return,
// 15 full-load inhibition; 16 to 18 read-only (SolaLetturaOff.h).
//
// Typical use:
//     VistaOff vista = DecodificoImmagineOff(immagine, contesto, TabelleOff);
//     ... the window shows vista.campi, the installer edits ...
//     EsitoOff esito = ControlloImmagineOff(TabelleOff, valori, vista.contesto);
//     if (!esito.Valido()) -> message esito.messaggio, focus esito.campi.first()
//     SalvataggioOff s = PreparoSalvataggioOff(TabelleOff, valori, vista.contesto, immagine);
//     ... write s.immagine to the files; only once they are in place:
//     TabelleOff = s.tabelle; immagine = s.immagine;
#include "SolaLetturaOff.h"

#include <ImmagineEE.h>
#include <PagineImposta.h>
#include <PagineMessaP.h>
#include <TabelleParametri.h>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class Applicazione;

constexpr int NumeroPagineOff = 19;
constexpr int NumeroPagineModificabili = 16;

// Every record array of the parameter tables; the tuning arrays first, in
// the order of SerieParametro.
enum class SerieOff : int {
    Lambda, AsseTPS, AsseGiri, MappaLamInf, MappaLamSup, CutOff, Minimo, PienoCarico, MappaPC, Pompata,
    MappaPompata, FuoriGiri, Frequenza, Stechiometria, Autoadatt,
    Commutazione, Serbatoio, EmuLambda, ConfTPS, RientroCO, Inibizione, FattoreGiri,
};

// A field of a page: the record it shows, by array, index and, in a map,
// column. The controls: Lambda(i) ValLam(i), Lambda(5) ScelgoMAP,
// AsseTPS(i) LabTPS(i), AsseGiri(j) LabRPM(j + 1), MappaLamInf/Sup(k)
// T_LamInf/Sup(k); CutOff(0) StepCut, CutOff(i) ValCut(i); Minimo(i) ValMin(i)
// (BarraMin shows Minimo(3)); PienoCarico(0) PCConf, (1) PCFunz, (i) ValPC(i);
// MappaPC(r, 0) and (r, 1) the rows of Giri_TPS, MappaPC(r, 2) column 1 of
// Giri_STEP; Pompata(i) ValPmp(i), Pompata(3) TipoPomp; MappaPompata(r, c)
// Pomp; FuoriGiri ValFG; Frequenza ValFreq; Stechiometria ValStechio;
// Autoadatt(0) TipoAA, (i) ValAuto(i); Commutazione ValCom; Serbatoio
// ValSerb; EmuLambda(0) ConfR, (1) ValEMU(1); ConfTPS(0) TipoTPS, (1) Adatta;
// RientroCO ValRCO; Inibizione ValInibiz; FattoreGiri FattGiri.
struct CampoOff {
    SerieOff serie = SerieOff::Lambda;
    int i = 0;
    int j = 0;
    friend bool operator==(const CampoOff&, const CampoOff&) = default;
};
size_t qHash(const CampoOff& campo, size_t seme = 0);

// The page that shows a field.
int PaginaCampo(const CampoOff& campo);

// The on-line pages' names of a field: a tuning page's (0 to 8) record,
// and the settings page (0 switch-over, 1 TPS, 2 lambda emulation, 3 tank,
// 4 cut-off return, 5 inhibition, 6 rpm factor) of pages 9 to 15, the
// field's index being the record's place in it.
bool CampoTaratura(const CampoOff& campo);
RifParametro RifTaratura(const CampoOff& campo);
CampoOff CampoDaRif(RifParametro rif);
int PaginaImpostaOff(int pagina);
int PaginaOffDaImposta(int paginaImposta);
// The fields of a page, in the order its check walks them (none for 16-18).
QList<CampoOff> CampiPagina(int pagina);
// Whether the field is a drop-down list (its value is an item index).
bool CampoCombo(const CampoOff& campo);

// What a field shows now.
struct ValoreCampo {
    QString testo;        // a box or a map cell: its text as it stands
    int indice = -1;      // a combo: its item index, -1 for none
    bool scelto = false;  // a combo: the installer picked an entry since the load or the last save
};
// The values every page shows now. A field missing here counts as showing
// what it showed after the load or the last save.
using ValoriOff = QHash<CampoOff, ValoreCampo>;

// What decides the pages of an image: its head and the edition.
struct ContestoOff {
    int tipoCentr = 0;               // 0 AFTM, 1 D_OEM, 2 OEM (read-only)
    std::uint8_t varianteGemella = 0;
    int versioneSW = 0;
    bool rzt = false;
    bool oem = false;
    bool kepa = false;
    // Texts of the current language (tooltips, read-only tabs); none gives
    // empty texts.
    const Applicazione* app = nullptr;
};

// The head of an image: kind, family and software version, with the
// edition and language of `app`.
ContestoOff ContestoImmagine(const ImmagineEE& immagine, const Applicazione* app);
ContestoOff ContestoImmagine(const ImmagineEE& immagine, bool rzt, bool oem, bool kepa);

// The lock rule of every field: false for kind 2; otherwise true in the RZT
// and OEM editions; otherwise false for the sibling family.
bool CtrlModificabile(const ContestoOff& contesto);

// Tabs offered: 6 and 7 in RZT only, 14 and 15 in RZT and OEM.
bool PaginaOfferta(int pagina, const ContestoOff& contesto);

// The rpm-factor list of the image (long or short).
ListaFattore ListaFattoreOff(const ContestoOff& contesto);

// How a field is shown after a load.
struct CampoVista {
    ValoreCampo valore;
    QString suggerimento;       // tooltip
    bool modificabile = true;   // white and editable, else black with green text and locked
    bool visibile = true;
};

// Everything the pages show of an image.
struct VistaOff {
    ContestoOff contesto;
    QHash<CampoOff, CampoVista> campi;
    int barraMin = 1;                    // BarraMin's position (the idle level, halves to even)
    ListaFattore listaFattore;           // FattGiri's list
    double sogliaGiriCommutazione = 0;   // word 58: the link's switch-over threshold
    VistaSolaLettura solaLettura;        // tabs 16 to 18
    // The values shown, as a save of the untouched pages would take them.
    ValoriOff Valori() const;
};

// Decodes the image into `tabelle` (address map, bounds, value texts with
// their raw values) and the sixteen editable pages, in the load's order.
VistaOff DecodificoImmagineOff(const ImmagineEE& immagine, const ContestoOff& contesto, TabelleParametri& tabelle);

// Whether a field is shown, given what the pages' combos show now: the
// lambda map and its choice for kinds 1 and 2 only (map boxes in the map
// layout), the TPS thresholds of the cut-off and full-load pages unless the
// self-adapting TPS choice is "SI", the full-load thresholds and map buttons
// by mode, the relay for the main family, the duty cycle while the relay is
// "NP" or for the sibling family, the ten self-adaptivity values in RZT.
bool CampoVisibile(const CampoOff& campo, const ContestoOff& contesto, const ValoriOff& valori);

// The result of a check: the page's message (Italian string number) and the
// fields at fault, the first to take the focus (a map cell: its grid or
// panel shown and the cell selected; the full-load page may name one cell
// of each map). Valid when there is no message.
struct EsitoOff {
    int messaggio = 0;
    QList<CampoOff> campi;
    bool Valido() const { return messaggio == 0; }
};

// The check of one editable page over the values shown, then the width
// guard (a changed value its bytes cannot hold fails with the page's
// message). Cross-page rules use the other page's shown value, but for the
// cut-off exit and the idle entry, each held to the other's stored value,
// and the self-adapting TPS choice, which counts as stored.
EsitoOff ControlloPaginaOff(int pagina, const TabelleParametri& tabelle, const ValoriOff& valori,
                            const ContestoOff& contesto);
// The save's checks in their order, each page only in the editions in which
// the save checks it; the first failure ends them. Kind 2 and the KEPA
// edition pass nothing: such an image is never saved.
EsitoOff ControlloImmagineOff(const TabelleParametri& tabelle, const ValoriOff& valori, const ContestoOff& contesto);
// Whether a save may run at all.
bool SalvataggioPermesso(const ContestoOff& contesto);

// A save's result: the new image, and the tables and pages as the saved
// image decodes (value texts, raw values and linked bounds of the saved
// state). Nothing of the caller changes until it takes them.
struct SalvataggioOff {
    QByteArray immagine;  // 512 bytes
    TabelleParametri tabelle;
    VistaOff vista;
};

// Writes the pages into a copy of the image in the save's order. A field
// still showing what it showed after the load or the last save, and a combo
// with no entry picked, leave their bytes as they are, but for a combo that
// shows a stored code outside its list as its fallback entry: that entry's
// code is stored. A changed value is converted to its stored form. Bytes
// shared by two pages take the value both show. An image whose fields are
// all locked comes back as it was. Call only after ControlloImmagineOff passed.
SalvataggioOff PreparoSalvataggioOff(const TabelleParametri& tabelle, const ValoriOff& valori,
                                     const ContestoOff& contesto, const ImmagineEE& immagine);
