#pragma once
// The looks of an edit control of a page: white with black text (as read,
// or after an acknowledged write), red (changed by the user and not yet
// written), or black with green text and locked (a view-only page). The
// initial-value labels are green on black.
class QWidget;

enum class Aspetto { Bianco, Rosso, Bloccato };

// Paints an edit control (value box, combo, grid) in that look.
// `testo`: the text colour of the white and red looks (black unless given).
void ColoroControllo(QWidget* controllo, Aspetto aspetto, const char* testo = "black");
// Paints an initial-value label: green on black.
void ColoroIniziale(QWidget* etichetta);
