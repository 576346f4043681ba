#pragma once
// The report's snapshot of the off-line editor, taken at the click of its
// print command.
#include "DatiReport.h"

class Applicazione;
class MessaPOff;

// What the report prints of the image open in `finestra`, read through the
// window's controls as they stand: box texts as shown (unsaved edits
// included; the box that has the focus shows its bare number), combo texts
// (empty, index -1, with nothing chosen), the map grids cell by cell under
// their header row, the vehicle card and the read-only tabs, the image's ECU
// kind; the edition and language of `app`.
DatiReport IstantaneaReport(const MessaPOff& finestra, const Applicazione& app);
