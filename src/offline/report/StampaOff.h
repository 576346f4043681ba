#pragma once
// The off-line editor's print command.
#include "Report.h"

class Applicazione;
class MessaPOff;

// Makes `Stampa` and F8 of `finestra` print the report of the open image:
// the window as it stands at the click, to where `scelta` says (the
// system's print or PDF file dialog when empty), string 663 in
// `Segnalazione` when the report did not come out whole, with the file and
// the reason under it where they are known. The window shows
// `Stampa`, and so takes F8, only while an image is open.
void CollegoStampa(MessaPOff& finestra, const Applicazione& app, SceltaStampante scelta = {});
