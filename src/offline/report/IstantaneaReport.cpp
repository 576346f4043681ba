/*
 * Copies what the off-line editor's controls show into a plain DatiReport, so that printing needs
 * no access to the window. Lettura looks up each control by its field and the helpers read it by
 * widget type; a control of another type, or none, gives an empty text, combo or grid.
 * IstantaneaReport fills the structure tab by tab, changing nothing in the window. Array sizes and
 * start indices must match the numbering of the fields in each series.
 */
#include "IstantaneaReport.h"

#include <Applicazione.h>
#include <CampoValore.h>
#include <MessaPOff.h>
#include <PaginaTaratura.h>
#include <PannelloSoglie.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// The same field may be an edit box or a label, so both are tried. A null pointer fails both casts
// and gives an empty text.
QString TestoDi(const QWidget* w)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(w))
        return box->text();
    if (const auto* etichetta = qobject_cast<const QLabel*>(w))
        return etichetta->text();
    return {};
}

// A grid as the report draws it: the header row, then the map's rows.
GrigliaReport GrigliaDi(const QWidget* w)
{
    GrigliaReport g;
    const auto* t = qobject_cast<const QTableWidget*>(w);
    if (!t)
        return g;
    // The header counts as a row: a table of 4 rows gives 5, and the map's first cell is
    // Celle[1][0].
    g.Righe = t->rowCount() + 1;
    g.Colonne = t->columnCount();
    QStringList intestazione;
    for (int c = 0; c < g.Colonne; ++c) {
        const QTableWidgetItem* cella = t->horizontalHeaderItem(c);
        // Cells without an item become empty texts, so each row keeps its full number of columns.
        intestazione << (cella ? cella->text() : QString());
    }
    g.Celle << intestazione;
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList riga;
        for (int c = 0; c < g.Colonne; ++c) {
            const QTableWidgetItem* cella = t->item(r, c);
            riga << (cella ? cella->text() : QString());
        }
        g.Celle << riga;
    }
    return g;
}

class Lettura {
public:
    explicit Lettura(const MessaPOff& f) : f_(f) {}

    QString Testo(SerieOff serie, int i, int j = 0) const { return TestoDi(f_.Controllo({serie, i, j})); }

    ComboReport Combo(SerieOff serie, int i) const
    {
        const auto* c = qobject_cast<const QComboBox*>(f_.Controllo({serie, i}));
        // A combo with no current item gives the default result, index -1, even if it still
        // displays some text.
        if (!c || c->currentIndex() < 0)
            return {};
        return {c->currentText(), c->currentIndex()};
    }

    // `colonna` only picks the field through which the table is found; the whole table is copied,
    // not that one column.
    GrigliaReport Griglia(SerieOff serie, int colonna) const { return GrigliaDi(f_.Controllo({serie, 0, colonna})); }

    // Boxes `da` onwards of a series into the same places of `testi`.
    template <size_t N>
    void Testi(std::array<QString, N>& testi, SerieOff serie, size_t da = 0) const
    {
        // The index is the same on both sides. Starting at `da` leaves the earlier places empty,
        // for series whose first fields are combos or are not wanted.
        for (size_t i = da; i < N; ++i)
            testi[i] = Testo(serie, int(i));
    }

private:
    const MessaPOff& f_;
};

}  // namespace

DatiReport IstantaneaReport(const MessaPOff& finestra, const Applicazione& app)
{
    const Lettura l(finestra);
    DatiReport d;
    d.Lingua = app.LinguaCorrente;
    d.VersioneRZT = app.VersioneRZT;
    d.VersioneOEM = app.VersioneOEM;
    d.TipoCentr = finestra.Contesto().tipoCentr;

    // The window must supply a box for each of the nine card entries, since the pointer is used
    // unchecked.
    for (size_t i = 0; i < d.InfScheda.size(); ++i)
        d.InfScheda[i] = finestra.Inf_Scheda(int(i))->text();
    d.SolaLettura = finestra.SolaLettura();

    // Field 5 of this series is the layout combo. ValLam has five places, so the copy below covers
    // fields 0 to 4 and stops before it.
    d.ScelgoMAP = l.Combo(SerieOff::Lambda, 5);
    l.Testi(d.ValLam, SerieOff::Lambda);
    l.Testi(d.LabTPS, SerieOff::AsseTPS);
    // The map's first rpm breakpoint is the panel's fixed "0"; the others
    // are its rpm fields.
    if (const PannelloSoglie* mappa = finestra.PaginaT(0)->BLam())
        d.LabRPM[0] = TestoDi(mappa->RPM(0));
    // Shifted by one because place 0 holds the panel's fixed breakpoint: fields 0 to 3 land in
    // places 1 to 4.
    for (int j = 0; j < 4; ++j)
        d.LabRPM[size_t(j + 1)] = l.Testo(SerieOff::AsseGiri, j);
    l.Testi(d.TLamInf, SerieOff::MappaLamInf);
    l.Testi(d.TLamSup, SerieOff::MappaLamSup);
    d.StepCut = l.Combo(SerieOff::CutOff, 0);
    // Field 0 is the combo read just above, so ValCut[0] stays empty.
    l.Testi(d.ValCut, SerieOff::CutOff, 1);
    l.Testi(d.ValMin, SerieOff::Minimo);

    d.PCConf = l.Combo(SerieOff::PienoCarico, 0);
    d.PCFunz = l.Combo(SerieOff::PienoCarico, 1);
    l.Testi(d.ValPC, SerieOff::PienoCarico, 2);
    // This series shows two tables, reached through its columns 0 and 2.
    d.GiriTPS = l.Griglia(SerieOff::MappaPC, 0);
    d.GiriSTEP = l.Griglia(SerieOff::MappaPC, 2);
    // Three places take fields 0 to 2; field 3 is the pump type combo, read next.
    l.Testi(d.ValPmp, SerieOff::Pompata);
    d.TipoPomp = l.Combo(SerieOff::Pompata, 3);
    d.Pomp = l.Griglia(SerieOff::MappaPompata, 0);
    l.Testi(d.ValFG, SerieOff::FuoriGiri);

    d.TipoAA = l.Combo(SerieOff::Autoadatt, 0);
    l.Testi(d.ValAuto, SerieOff::Autoadatt, 1);
    l.Testi(d.ValFreq, SerieOff::Frequenza);
    l.Testi(d.ValStechio, SerieOff::Stechiometria);

    l.Testi(d.ValCom, SerieOff::Commutazione);
    d.TipoTPS = l.Combo(SerieOff::ConfTPS, 0);
    d.Adatta = l.Combo(SerieOff::ConfTPS, 1);
    d.ConfR = l.Combo(SerieOff::EmuLambda, 0);
    // Field 0 is the relay combo, so only place 1 is filled and place 0 stays empty.
    d.ValEMU[1] = l.Testo(SerieOff::EmuLambda, 1);
    l.Testi(d.ValSerb, SerieOff::Serbatoio);
    d.FattGiri = l.Combo(SerieOff::FattoreGiri, 0);
    d.ValRCO = l.Testo(SerieOff::RientroCO, 0);
    l.Testi(d.ValInibiz, SerieOff::Inibizione);
    return d;
}
