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
    VarianteDialoghi v;
    v.EtichetteSeriale = 335;
    v.VociParita = 340;
    v.Porte = 10;
    v.DomandaUscita = 510;
    v.AproPorta = true;
    v.VociLingua = 297;
    v.AvvisoLingua = 296;
    v.InforCaption = 325;
    v.InforTitolo = 327;
    v.InforVersione = 326;
    v.Versione = TestoVersione(platform::VersioneProgramma());
    v.ErroreScrittura = 485;
    v.TitoloErrore = 171;
    v.TitoloAvviso = 170;
    v.MessaggiDiSistema = false;
    v.BoxChiusura = true;
    return v;
}

int MessaggioDialogo(Applicazione& app, const VarianteDialoghi& variante, QWidget* chiamante,
                     const QString& testo, int stile, const QString& titolo)
{
    if (!variante.MessaggiDiSistema)
        return MostroMessaggio(app, chiamante, testo, stile, titolo, 4);
    app.RispostaMessaggio = platform::MessaggioSistema(testo, titolo, stile);
    return app.RispostaMessaggio;
}

void CorniceDialogo(QWidget* finestra, const VarianteDialoghi& variante)
{
    if (variante.BoxChiusura)
        SenzaRiduzione(finestra);
    else
        finestra->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}
