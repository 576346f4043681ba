/*
 * Shows one archive card as captioned labels. The constructor builds the grid, Mostro fills it by
 * position from a row's values, and MostroVoce first finds that row in a database and then hands
 * it to Mostro. Index i stands for the same field in the captions, the layout tables, Inf_Scheda
 * and the row, so a change of order must be made in all of them.
 */
#include "SchedaEtichette.h"

#include <Applicazione.h>
#include <ArchiviDB.h>
#include <CodiceEE.h>
#include <Database.h>
#include <Finestre.h>
#include <Schede.h>

#include "CartellaSalvataggio.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

SchedaEtichette::SchedaEtichette(const Applicazione& app, QWidget* genitore) : QGroupBox(genitore)
{
    setObjectName(QStringLiteral("Scheda"));
    setTitle(app.Testo(322));
    const int testi[9] = {302, 303, 304, 305, 306, 307, 308, 309, 329};
    // Two columns of fields; the notes take a whole row.
    const int riga[9] = {0, 0, 1, 1, 2, 2, 3, 4, 3};
    // Each value goes one column right of its caption: field 7 has its caption at row 4, column 0
    // and its value across columns 1 to 3.
    const int colonna[9] = {0, 2, 0, 2, 0, 2, 0, 0, 2};
    auto* griglia = new QGridLayout(this);
    for (int i = 0; i < 9; ++i) {
        auto* l = new QLabel(app.Testo(testi[i]), this);
        l->setObjectName(QStringLiteral("LabScheda_%1").arg(i));
        l->setAlignment(Qt::AlignRight | (i == 7 ? Qt::AlignTop : Qt::AlignVCenter));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        LabScheda[size_t(i)] = l;
        auto* v = new QLabel(this);
        v->setObjectName(QStringLiteral("Inf_Scheda_%1").arg(i));
        CasellaValore(v);
        // Card text that looks like markup is shown literally instead of being rendered.
        v->setTextFormat(Qt::PlainText);
        v->setMinimumWidth(160);
        v->setAlignment(Qt::AlignLeft | (i == 7 ? Qt::AlignTop : Qt::AlignVCenter));
        if (i == 7) {
            v->setWordWrap(true);
            v->setMinimumHeight(3 * v->fontMetrics().height());
        }
        Inf_Scheda[size_t(i)] = v;
        griglia->addWidget(l, riga[i], colonna[i]);
        griglia->addWidget(v, riga[i], colonna[i] + 1, 1, i == 7 ? 3 : 1);
    }
    T_E = new QLabel(this);
    T_E->setObjectName(QStringLiteral("T_E"));
    QFont f = T_E->font();
    f.setBold(true);
    T_E->setFont(f);
    // Room for the widest kind from the start: the fields keep their place
    // when a card's kind shows beside them.
    int larghezza = 0;
    for (int tipo : {0, 1, 2, 5, 6, 7})
        larghezza = std::max(larghezza, T_E->fontMetrics().horizontalAdvance(DescrTipoEE(tipo)));
    T_E->setMinimumWidth(larghezza);
    griglia->addWidget(T_E, 2, 4);
    griglia->setColumnStretch(1, 1);
    griglia->setColumnStretch(3, 1);
}

void SchedaEtichette::Mostro(const QVariantList& riga)
{
    // value(i) past the end of the list gives a null QVariant, so a short row empties the
    // remaining fields.
    for (int i = 0; i < 9; ++i)
        Inf_Scheda[size_t(i)]->setText(riga.value(i).toString());
    T_E->setText(DescrTipoEE(riga.value(9)));
}

void SchedaEtichette::PulisciScheda()
{
    for (QLabel* l : Inf_Scheda)
        l->clear();
    T_E->clear();
}

void SchedaEtichette::MostroVoce(const QString& fileDB, const QString& tabella, const archivio::VoceElenco& voce)
{
    auto db = archivio::AproArchivio(fileDB);
    auto rs = db ? db->AproTabella(tabella) : nullptr;
    // CercoVoce leaves the recordset on the row it found, and LeggoRiga reads that current row.
    if (rs && archivio::CercoVoce(*rs, voce) == archivio::Ricerca::Trovata)
        Mostro(salvataggio::LeggoRiga(*rs));
}
