#include "VarianteUtilita.h"

namespace {

// Version information of Utilita_VORK.
constexpr int VersioneMaggiore = 1;
constexpr int VersioneMinore = 0;
constexpr int Revisione = 0;
const char* const NomeDitta = "Selvor SRL";

}  // namespace

VarianteDialoghi VarianteUtilita()
{
    VarianteDialoghi v;
    v.EtichetteSeriale = 190;
    v.VociParita = 195;
    v.Porte = 4;
    v.DomandaUscita = 172;
    v.AproPorta = false;
    v.VociLingua = 181;
    v.AvvisoLingua = 180;
    v.InforCaption = 175;
    v.InforTitolo = 177;
    v.InforVersione = 176;
    v.Versione = QStringLiteral("%1.%2.%3").arg(VersioneMaggiore).arg(VersioneMinore).arg(Revisione);
    v.Ditta = QString::fromLatin1(NomeDitta);
    v.ErroreScrittura = 173;
    v.TitoloErrore = 171;
    v.TitoloAvviso = 170;
    v.MessaggiDiSistema = true;
    v.BoxChiusura = false;
    return v;
}
