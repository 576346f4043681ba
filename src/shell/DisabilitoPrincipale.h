#pragma once
// The main window disabled while a new ECU's EEPROM is read in, with the
// windows that a link loss leaves open (FinestreAperte::Restano) left as
// they are. Those are modal windows over the main window, which would
// otherwise be disabled with it: their control would lose the focus, and
// their work, a question among it, would wait for the end of the read, or
// for ever when the read fails and its window waits for an OK that the
// modal window keeps out of reach.
class FinestreAperte;
class QWidget;

void DisabilitoPrincipale(const FinestreAperte& aperte, QWidget* principale);
