#pragma once
// The restores' question for an incoming card of a car the archive has: the
// card dialog at the top left of the screen with string 574 + the pass's
// code. The answer starts as "keep" (7); a dialog closed from outside (a
// link reset closes the task windows) is an interrupted question.
#include "RipristinoArchivio.h"

class Applicazione;
class QWidget;

salvataggio::Risposta ChiedoSovrascrittura(Applicazione& app, const salvataggio::Domanda& domanda,
                                          QWidget* finestra);
