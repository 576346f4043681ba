/*
 * Flattens the tables of a TabelleParametri into one list of name and pointer pairs, so that
 * records can be walked by index or found by name. The pointers lead into the object passed in,
 * which must outlive the list. Position carries meaning: the two cast helpers decide a record's
 * type from its index alone, so they work only on a list in the order RecordTabelle gives it.
 */
#pragma once
// Every record of a TabelleParametri under its name ("Lambda(0)",
// "MappaPC(3,1)", "FattoreGiri"), in the order of the tables.
#include <TabelleParametri.h>

#include <QList>
#include <QPair>
#include <QString>

inline QList<QPair<QString, DescrIndirizzo*>> RecordTabelle(TabelleParametri& t)
{
    QList<QPair<QString, DescrIndirizzo*>> l;
    auto serie = [&](const char* nome, auto& array) {
        for (std::size_t i = 0; i < array.size(); ++i)
            l.append({QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(i), &array[i]});
    };
    // The first index is the outer loop: MappaPC(0,1) follows MappaPC(0,0), and MappaPC(1,0) comes
    // after the whole of row 0.
    auto mappa = [&](const char* nome, auto& array) {
        for (std::size_t i = 0; i < array.size(); ++i)
            for (std::size_t j = 0; j < array[i].size(); ++j)
                l.append({QStringLiteral("%1(%2,%3)").arg(QLatin1String(nome)).arg(i).arg(j), &array[i][j]});
    };
    serie("Lambda", t.Lambda);
    serie("AsseTPS", t.AsseTPS);
    serie("AsseGiri", t.AsseGiri);
    serie("MappaLamInf", t.MappaLamInf);
    serie("MappaLamSup", t.MappaLamSup);
    serie("CutOff", t.CutOff);
    serie("Minimo", t.Minimo);
    serie("PienoCarico", t.PienoCarico);
    mappa("MappaPC", t.MappaPC);
    serie("Pompata", t.Pompata);
    mappa("MappaPompata", t.MappaPompata);
    serie("FuoriGiri", t.FuoriGiri);
    serie("Frequenza", t.Frequenza);
    serie("Stechiometria", t.Stechiometria);
    serie("Autoadatt", t.Autoadatt);
    serie("Commutazione", t.Commutazione);
    serie("Serbatoio", t.Serbatoio);
    serie("EmuLambda", t.EmuLambda);
    serie("ConfTPS", t.ConfTPS);
    serie("RientroCO", t.RientroCO);
    serie("Inibizione", t.Inibizione);
    l.append({QStringLiteral("FattoreGiri"), &t.FattoreGiri});
    return l;
}

// The first 121 records are DescrParametro, the other 20 DescrImpostazione.
constexpr int NumeroRecordParametro = 121;

// The static_cast checks nothing at run time; the index vouches for the type. Index 120 gives a
// pointer, 121 gives nullptr.
inline DescrParametro* ComeParametro(const QList<QPair<QString, DescrIndirizzo*>>& l, int i)
{
    return i < NumeroRecordParametro ? static_cast<DescrParametro*>(l[i].second) : nullptr;
}
inline DescrImpostazione* ComeImpostazione(const QList<QPair<QString, DescrIndirizzo*>>& l, int i)
{
    return i >= NumeroRecordParametro ? static_cast<DescrImpostazione*>(l[i].second) : nullptr;
}

// The record of that name; nullptr when there is none.
inline DescrIndirizzo* RecordTabella(TabelleParametri& t, const QString& nome)
{
    // The list is rebuilt for each lookup, but the pointer returned outlives it because it points
    // into t.
    for (const auto& [n, r] : RecordTabelle(t))
        if (n == nome)
            return r;
    return nullptr;
}
