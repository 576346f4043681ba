#pragma once
// What the link uses of the software download.
#include "Proprietario.h"

#include <QByteArray>

class ServiziSoftware {
public:
    virtual ~ServiziSoftware() = default;
    // A download reply "p", whole (STX to ETX).
    virtual void InvioRecordFlash(const QByteArray& trama) = 0;
};

// The download window `ProgFlash`.
class FinestraProgFlash : public FinestraScambio {};
