/*
 * Defines which fields make up each off-line page and which of them are shown. CampiPagina and
 * PaginaCampo hold the same grouping in opposite directions, so a field series added to one must
 * be added to the other. CampoVisibile first asks whether the field's page is offered, then
 * applies rules that depend on choices in the values, so visibility must be worked out again when
 * such a choice changes.
 */
#include "PagineOff.h"

#include <QHashFunctions>

namespace {

using S = SerieOff;

void aggiungo(QList<CampoOff>& campi, S serie, int da, int a)
{
    for (int i = da; i <= a; ++i)
        campi.append({serie, i, 0});
}

// Goes row by row: 8 rows of 3 give (0,0), (0,1), (0,2), (1,0) and so on.
void aggiungoMappa(QList<CampoOff>& campi, S serie, int righe, int colonne)
{
    for (int r = 0; r < righe; ++r)
        for (int c = 0; c < colonne; ++c)
            campi.append({serie, r, c});
}

// A field missing from the values gives -1, which the rules below treat like any index other than
// 0 and 1.
int indice(const ValoriOff& valori, CampoOff campo)
{
    const auto v = valori.constFind(campo);
    return v == valori.cend() ? -1 : v->indice;
}

}  // namespace

size_t qHash(const CampoOff& campo, size_t seme)
{
    return qHashMulti(seme, int(campo.serie), campo.i, campo.j);
}

int PaginaCampo(const CampoOff& campo)
{
    switch (campo.serie) {
    case S::Lambda:
    case S::AsseTPS:
    case S::AsseGiri:
    case S::MappaLamInf:
    case S::MappaLamSup: return 0;
    case S::CutOff: return 1;
    case S::Minimo: return 2;
    case S::PienoCarico:
    case S::MappaPC: return 3;
    case S::Pompata:
    case S::MappaPompata: return 4;
    case S::FuoriGiri: return 5;
    case S::Frequenza: return 6;
    case S::Stechiometria: return 7;
    case S::Autoadatt: return 8;
    case S::Commutazione: return 9;
    case S::ConfTPS: return 10;
    case S::EmuLambda: return 11;
    case S::Serbatoio: return 12;
    case S::FattoreGiri: return 13;
    case S::RientroCO: return 14;
    case S::Inibizione: return 15;
    }
    // PaginaOfferta refuses page -1, so a field of an unlisted series is never visible.
    return -1;
}

// The order is part of the contract: ControlloImpostaOff passes the values in this order and turns
// the failing position back into a field. An unknown page gives an empty list.
QList<CampoOff> CampiPagina(int pagina)
{
    QList<CampoOff> c;
    switch (pagina) {
    case 0:
        aggiungo(c, S::Lambda, 0, 5);
        aggiungo(c, S::AsseTPS, 0, 4);
        aggiungo(c, S::AsseGiri, 0, 3);
        for (int k = 0; k < 16; ++k)
            c << CampoOff{S::MappaLamInf, k, 0} << CampoOff{S::MappaLamSup, k, 0};
        break;
    case 1: aggiungo(c, S::CutOff, 0, 5); break;
    case 2: aggiungo(c, S::Minimo, 0, 4); break;
    case 3:
        aggiungo(c, S::PienoCarico, 0, 5);
        aggiungoMappa(c, S::MappaPC, 8, 3);
        break;
    case 4:
        aggiungo(c, S::Pompata, 0, 3);
        aggiungoMappa(c, S::MappaPompata, 5, 2);
        break;
    case 5: aggiungo(c, S::FuoriGiri, 0, 1); break;
    case 6: aggiungo(c, S::Frequenza, 0, 2); break;
    case 7: aggiungo(c, S::Stechiometria, 0, 2); break;
    case 8: aggiungo(c, S::Autoadatt, 0, 10); break;
    case 9: aggiungo(c, S::Commutazione, 0, 4); break;
    case 10: aggiungo(c, S::ConfTPS, 0, 1); break;
    case 11: aggiungo(c, S::EmuLambda, 0, 1); break;
    case 12: aggiungo(c, S::Serbatoio, 0, 6); break;
    case 13: c.append({S::FattoreGiri, 0, 0}); break;
    case 14: aggiungo(c, S::RientroCO, 0, 0); break;
    case 15: aggiungo(c, S::Inibizione, 0, 1); break;
    default: break;
    }
    return c;
}

bool CampoCombo(const CampoOff& c)
{
    switch (c.serie) {
    case S::Lambda: return c.i == 5;
    case S::CutOff: return c.i == 0;
    case S::PienoCarico: return c.i <= 1;
    case S::Pompata: return c.i == 3;
    case S::Autoadatt: return c.i == 0;
    case S::EmuLambda: return c.i == 0;
    case S::ConfTPS: return true;
    case S::FattoreGiri: return true;
    default: return false;
    }
}

bool CampoVisibile(const CampoOff& c, const ContestoOff& contesto, const ValoriOff& valori)
{
    if (!PaginaOfferta(PaginaCampo(c), contesto))
        return false;
    const bool mappaLambda = contesto.tipoCentr != 0;
    // Only "SI" leaves the TPS thresholds to the ECU; "NO", "Fino a T.P.S.
    // Min" and no choice show them for the installer to enter.
    const bool tpsAMano = indice(valori, {S::ConfTPS, 1, 0}) != 1;
    // With no choice made both indexes are -1, so neither the single values (index 0) nor the map
    // columns (index 1) appear.
    const int pcConf = indice(valori, {S::PienoCarico, 0, 0});
    const int pcFunz = indice(valori, {S::PienoCarico, 1, 0});
    switch (c.serie) {
    case S::Lambda:
        if (c.i == 5)
            return mappaLambda;
        // The first two fields give way only when the image has the map and the list stands at
        // entry 1.
        if (c.i <= 1)
            return !mappaLambda || indice(valori, {S::Lambda, 5, 0}) != 1;
        return true;
    case S::AsseTPS:
    case S::AsseGiri:
    case S::MappaLamInf:
    case S::MappaLamSup: return mappaLambda;
    case S::CutOff: return c.i < 4 || tpsAMano;
    case S::PienoCarico:
        // Two conditions must hold: entry 0 in the first list, and TPS thresholds entered by hand.
        if (c.i == 2 || c.i == 3)
            return pcConf == 0 && tpsAMano;
        if (c.i >= 4)
            return pcFunz == 0;
        return true;
    case S::MappaPC:
        // Column 1 follows the first list and column 2 the second, while column 0 serves both.
        // With pcConf 1 and pcFunz 0, columns 0 and 1 are shown.
        if (c.j == 1)
            return pcConf == 1;
        if (c.j == 2)
            return pcFunz == 1;
        return pcConf == 1 || pcFunz == 1;
    case S::Autoadatt: return c.i == 0 || contesto.rzt;
    case S::EmuLambda:
        if (c.i == 0)
            return contesto.varianteGemella == 0;
        // A sibling-family image has no relay list to choose from, so this field is shown whatever
        // index is stored; otherwise it needs entry 0.
        return contesto.varianteGemella != 0 || indice(valori, {S::EmuLambda, 0, 0}) == 0;
    default: return true;
    }
}
