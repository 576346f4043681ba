/*
 * Fills the settings record that adapts the shared dialogs to this utility, mostly with numbers
 * into its own text table.
 */
#include "VarianteUtilita.h"

namespace {

// Version information of Utilita_VORK.
constexpr int VersioneMaggiore = 1;
// The three parts are joined with dots below, giving "1.0.0".
constexpr int VersioneMinore = 0;
constexpr int Revisione = 0;
const char* const NomeDitta = "Selvor SRL";

}  // namespace

VarianteDialoghi VarianteUtilita()
{
    // Designated initializers must follow the declaration order of the fields in VarianteDialoghi,
    // so a new entry goes in at its matching place.
    return {.EtichetteSeriale = 190,
            .VociParita = 195,
            .Porte = 4,
            .DomandaUscita = 172,
            .AproPorta = false,
            .VociLingua = 181,
            .AvvisoLingua = 180,
            .InforCaption = 175,
            .InforTitolo = 177,
            .InforVersione = 176,
            .Versione = QStringLiteral("%1.%2.%3").arg(VersioneMaggiore).arg(VersioneMinore).arg(Revisione),
            .Ditta = QString::fromLatin1(NomeDitta),
            .ErroreScrittura = 173,
            .MotiviErrore = 198,
            .TitoloErrore = 171,
            .TitoloAvviso = 170,
            .MessaggiDiSistema = true,
            .BoxChiusura = false};
}
