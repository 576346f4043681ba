#pragma once
// Deleting one archive entry: an image with its card (`CancFile`) or a
// recording with its card (`CancFileD`). The row goes only together with
// its file: when the file cannot be removed the row is kept.
#include "FinestraSchede.h"

namespace archivio {

class CancFile : public FinestraSchede {
    Q_OBJECT
public:
    CancFile(Applicazione& app, Collegamento& link, Genere genere, QWidget* genitore);

protected:
    void TastoPrincipale_Click() override;
};

}  // namespace archivio
