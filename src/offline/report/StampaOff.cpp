#include "StampaOff.h"

#include "IstantaneaReport.h"

#include <Applicazione.h>
#include <EtichettaFile.h>
#include <MessaPOff.h>

#include <QLabel>

void CollegoStampa(MessaPOff& finestra, const Applicazione& app, SceltaStampante scelta)
{
    finestra.StampoReport = [&finestra, &app, scelta = std::move(scelta)] {
        // The snapshot comes first: the dialog that follows takes the focus
        // from the box being edited.
        const DatiReport dati = IstantaneaReport(finestra, app);
        EseguoStampa(dati, app.DirProgramma, scelta ? scelta : SceltaDiSistema(&finestra, app.LinguaCorrente),
                     [&finestra](const TestoFile& testo) { MostroTestoFile(finestra.Segnalazione(), testo); });
    };
}
