#pragma once
// The numbered picture table of the running program. Pictures are drawn, not
// stored: the button faces from the caption table FACCE_VORK.TSV (compiled
// in), the flags of the language dialog and the icons of the message box by
// code. A picture is drawn the first time it is asked for and kept.
//
// Numbers: button faces base + 1000 x (language - 1), bases 101 to 158 (odd
// the normal face, even the disabled face); 5000 to 5003 the flags (Italian,
// French, Spanish, English, 42 x 33); 5004 to 5007 the message-box icons
// (critical, question, exclamation, information, 32 x 32).
#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>

constexpr int PrimaFaccia = 101;
constexpr int UltimaFaccia = 158;
constexpr int PrimaBandiera = 5000;
constexpr int IconaCritica = 5004;
constexpr int IconaDomanda = 5005;
constexpr int IconaEsclamativo = 5006;
constexpr int IconaInformazione = 5007;

// Which program's table the lookups serve. The utility's table holds only the
// faces of Esci (103/104) and Salva (107/108) in the four languages and the
// four flags.
enum class TabellaImmagini { Vork, Utilita };
void ImpostoTabellaImmagini(TabellaImmagini tabella);

// Picture of the entry; a null pixmap when the table has none.
QPixmap Immagine(int numero);

// Caption and size of a face as the caption table gives them (the disabled
// face has the caption of its normal face); an empty size when the number is
// no face of the table.
QString DidascaliaFaccia(int numero);
QSize DimensioneFaccia(int numero);

// Gives the system message box the captions of the program's own OK, Yes
// and No faces in `lingua` (1 to 4): the two boxes speak one language.
void DidascalieMessaggioSistema(int lingua);

// Every caption is drawn at this pixel size (the bold 8.25-point font the
// faces were designed with), so the faces of one window match; a caption
// still too wide for its face is condensed, never clipped.
constexpr int CorpoFaccia = 11;
// Blank pixels kept between a caption and the left and right edges of its
// face, and between the caption and the top and bottom edges.
constexpr int MargineFacciaX = 2;
constexpr int MargineFacciaY = 1;

// Font of the face captions at the given pixel size: the program's own bold
// sans-serif.
QFont CarattereFaccia(int pixel = CorpoFaccia);
