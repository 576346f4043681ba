#pragma once
// Starting a recording of live data under a vehicle card: the card's
// folders first, then its row, then the recording file's path handed to the
// live data and the main window switched into recording mode.
#include "FinestraSchede.h"

#include <functional>

namespace archivio {

class Memorf : public FinestraSchede {
    Q_OBJECT
public:
    // `avvio` starts the recording into the file given: the path to the
    // live data, the recording commands, the status panel.
    Memorf(Applicazione& app, Collegamento& link, std::function<void(const QString& file)> avvio,
           QWidget* genitore);

protected:
    void TastoPrincipale_Click() override;

private:
    std::function<void(const QString&)> avvio_;
};

}  // namespace archivio
