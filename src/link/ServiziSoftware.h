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

// The download window `ProgFlash`: it answers the download replies.
class FinestraProgFlash : public FinestraScambio {
public:
    virtual void InvioRecordFlash(const QByteArray& trama) = 0;
};

// Hands the download replies to the download window while one is open; the
// window registers itself when it opens and is forgotten when it closes.
class InoltroProgFlash : public ServiziSoftware {
public:
    Debole<FinestraProgFlash> Aperta;
    void InvioRecordFlash(const QByteArray& trama) override
    {
        if (FinestraProgFlash* f = Aperta.get())
            f->InvioRecordFlash(trama);
    }
};
