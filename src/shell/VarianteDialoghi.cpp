/*
 * Supplies the main program's settings for the shared dialogs, and applies a variant's choice of
 * message box and window frame.
 */
#include "VarianteDialoghi.h"

#include "Applicazione.h"
#include "Finestre.h"
#include "Infor.h"
#include "Messaggio.h"

#include <Avvisi.h>
#include <Edizione.h>

#include <QWidget>

VarianteDialoghi VarianteVork()
{
    // Some entries open a run of strings: 335 covers the labels 335 to 339, and 340 the parity
    // items 340 to 342. Designated initialisers must keep the order of the struct's fields.
    return {.EtichetteSeriale = 335,
            .VociParita = 340,
            .Porte = 10,
            .DomandaUscita = 510,
            .AproPorta = true,
            .VociLingua = 297,
            .AvvisoLingua = 296,
            .InforCaption = 325,
            .InforTitolo = 327,
            .InforVersione = 326,
            .Versione = TestoVersione(platform::VersioneProgramma()),
            // The main program's version information names no company.
            .Ditta = QString(),
            .ErroreScrittura = 485,
            .MotiviErrore = 480,
            .TitoloErrore = 171,
            .TitoloAvviso = 170,
            .MessaggiDiSistema = false,
            .BoxChiusura = true};
}

int MessaggioDialogo(Applicazione& app, const VarianteDialoghi& variante, QWidget* chiamante,
                     const TestoFile& testo, int stile, const QString& titolo)
{
    if (!variante.MessaggiDiSistema)
        return MostroMessaggio(app, chiamante, testo, stile, titolo, 4);
    // The system box knows nothing of the application object, so its answer is recorded here.
    app.RispostaMessaggio = platform::MessaggioSistema(testo.Intero(), titolo, stile);
    return app.RispostaMessaggio;
}

void CorniceDialogo(QWidget* finestra, const VarianteDialoghi& variante)
{
    if (variante.BoxChiusura)
        SenzaRiduzione(finestra);
    else
        finestra->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}
