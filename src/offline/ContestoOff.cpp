/*
 * Gathers the facts about an image and the program's variant that the off-line pages depend on,
 * and answers from them what may be offered, edited and saved.
 */
#include "PagineOff.h"

#include <Applicazione.h>
#include <DecodificoEEPROM.h>

ContestoOff ContestoImmagine(const ImmagineEE& immagine, bool rzt, bool oem, bool kepa)
{
    const TestataEE t = DecodificoTestata(immagine);
    ContestoOff c;
    c.tipoCentr = t.TipoCentralina;
    c.varianteGemella = t.CentralinaGemella;
    c.versioneSW = t.VersioneSW;
    c.rzt = rzt;
    c.oem = oem;
    c.kepa = kepa;
    return c;
}

ContestoOff ContestoImmagine(const ImmagineEE& immagine, const Applicazione* app)
{
    // Without an application all three variant flags are false, which withholds pages 6, 7, 14 and
    // 15.
    ContestoOff c = app ? ContestoImmagine(immagine, app->VersioneRZT, app->VersioneOEM, app->VersioneKepa)
                        : ContestoImmagine(immagine, false, false, false);
    c.app = app;
    return c;
}

bool CtrlModificabile(const ContestoOff& c)
{
    // Tested before the variant flags, so type 2 stays locked even with rzt or oem.
    if (c.tipoCentr == 2)
        return false;
    if (c.rzt || c.oem)
        return true;
    return c.varianteGemella == 0;
}

bool PaginaOfferta(int pagina, const ContestoOff& c)
{
    switch (pagina) {
    case 6:
    case 7: return c.rzt;
    case 14:
    case 15: return c.rzt || c.oem;
    default: return pagina >= 0 && pagina < NumeroPagineOff;
    }
}

bool SalvataggioPermesso(const ContestoOff& c)
{
    // Separate from CtrlModificabile: with kepa set, fields can be editable while saving is
    // refused.
    return c.tipoCentr != 2 && !c.kepa;
}

ListaFattore ListaFattoreOff(const ContestoOff& c)
{
    // Off line the long list keeps all thirteen entries for both families.
    ListaFattore l = SceltaListaFattore(c.versioneSW, c.varianteGemella != 0);
    l.Voci = l.Lunga ? 13 : 5;
    return l;
}
