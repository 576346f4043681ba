#pragma once
// The label table of a raw memory view: for each of the 512 cells of the
// EEPROM (cell i is address i) or of the RAM window (cell i is RAM address
// 64 + i) a name, the width of the variable that starts there, and its value
// as hexadecimal text. Widget-free: the views, the cell editor and the label
// editors work on it through these functions.
//
// Cell n is always memory address n. The widths only group bytes: a cell
// shows and writes the bytes from its own address on, never bytes found by
// adding up the widths before it, so a hand-edited label file whose widths
// do not fit together never shifts a value onto another address.
#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace platform {
struct ErroreSistema;
}

constexpr int NumCelle = 512;
constexpr int CellePagina = 80;
// Characters of a name and of a value text.
constexpr int LunghezzaNome = 8;
// A decimal entry holds a 4-byte value from -2147483648 to 4294967295.
constexpr int LunghezzaDecimale = 11;

// Display modes (the list index of a view's `TipoVis`).
constexpr int ModoEsadecimale = 0;
constexpr int ModoDecimale = 1;

struct TabellaVariabili {
    // 8 characters, blank-padded on the right.
    std::array<QString, NumCelle> Nome;
    // Width of the variable starting at the cell, minus one (0 to 3);
    // -1: no variable starts here.
    std::array<qint16, NumCelle> NByte;
    // 2 digits a byte, most significant first, right-aligned in 8 characters;
    // blank when no value is loaded and for a cell where no variable starts.
    std::array<QString, NumCelle> Valore;

    TabellaVariabili();
    // Names and values blank, every width 0.
    void Azzero();
    void SvuotoValori();
};

// Bytes of the variable at `cella` that the memory holds: its width, cut at
// the memory's end; 0 where no variable starts.
int ByteCella(const TabellaVariabili& t, int numCelle, int cella);

// The bytes of a memory image text: 32 lines of 32 hexadecimal digits (either
// case) and CR LF, a line per 16 bytes. Nothing for any other text.
std::optional<QByteArray> LeggoTestoImmagine(const QByteArray& testo, int numByte = NumCelle);
// The image text of the bytes, upper-case digits.
QByteArray TestoImmagine(const QByteArray& byte);

// Loads the values from an image file into the table. Every value is blanked
// first; false, and the table left without values, when the file cannot be
// read or is not an image of `numCelle` bytes.
bool CaricoImmagine(int numCelle, const QString& file, TabellaVariabili& t);

// The text a value box shows for the cell in the mode, and the most
// characters it takes; nothing for a mode other than 0 and 1.
struct TestoCasella {
    QString Testo;
    int Lunghezza = 0;  // 0: no limit
};
std::optional<TestoCasella> TestoValore(const TabellaVariabili& t, int cella, int modo);
// The decimal text of a value of 1 to 4 bytes in hexadecimal: 1 and 3 bytes
// unsigned, 2 and 4 bytes signed; empty for an empty text.
QString DecimaleDaHex(const QString& cifre);

// The 2 x `numByte` digits to store for the editor's text in the mode; nothing
// when the text is not a value of that many bytes (hexadecimal: digits only,
// at most 2 x `numByte`; decimal: -2^(8n-1) to 2^(8n)-1, a sign and digits).
std::optional<QString> CifreDaTesto(const QString& testo, int modo, int numByte);

// Stores the digits of the variable at `cella` into the image file, which is
// replaced whole; false, and the file unchanged, on failure: *errore names
// the file and the system's reason (none when the file holds no such image).
bool ScrivoCifreImmagine(const QString& file, int cella, const QString& cifre,
                         platform::ErroreSistema* errore = nullptr);

// Stores an edited value: table then file. `soloConFile`: the table takes
// the value only when the file did (an edit of a file); otherwise the table
// takes it anyway (the ECU already holds it). False when the file failed,
// and *errore says why.
bool ScrivoVariabile(const QString& file, int cella, const QString& cifre, TabellaVariabili& t, bool soloConFile,
                     platform::ErroreSistema* errore = nullptr);

// Whether a variable of code `codice` (0 to 3) can start at `cella`: it
// must end within the memory.
bool LarghezzaAmmessa(int numCelle, int cella, int codice);
// The width rule of the label editors: the cells the old width covered are
// freed (one byte each), the cells the new width covers are covered, each of
// them first giving up its own width, so that no cell is left covered by no
// variable. Cells past the memory's end are not touched.
void CambioLarghezza(TabellaVariabili& t, int numCelle, int cella, int codice);
