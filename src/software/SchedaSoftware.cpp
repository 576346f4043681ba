/*
 * Builds a two-row box, version above notes, in which one index picks the caption, the value and
 * the row; Mostro fills both values and PulisciScheda empties them.
 */
#include "SchedaSoftware.h"

#include <Applicazione.h>
#include <Finestre.h>

#include <QGridLayout>
#include <QLabel>

SchedaSoftware::SchedaSoftware(const Applicazione& app, QWidget* genitore) : QGroupBox(app.Testo(685), genitore)
{
    setObjectName(QStringLiteral("Scheda"));
    auto* griglia = new QGridLayout(this);
    for (int i = 0; i < 2; ++i) {
        // Text 686 captions row 0 and 687 row 1.
        LabScheda[i] = new QLabel(app.Testo(686 + i), this);
        LabScheda[i]->setObjectName(QStringLiteral("LabScheda_%1").arg(i));
        Inf_Scheda[i] = new QLabel(this);
        Inf_Scheda[i]->setObjectName(QStringLiteral("Inf_Scheda_%1").arg(i));
        CasellaValore(Inf_Scheda[i]);
        griglia->addWidget(LabScheda[i], i, 0, Qt::AlignTop | Qt::AlignRight);
        griglia->addWidget(Inf_Scheda[i], i, 1);
    }
    Inf_Scheda[1]->setWordWrap(true);
    Inf_Scheda[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Inf_Scheda[1]->setMinimumHeight(60);
    griglia->setColumnStretch(1, 1);
    // Spare height goes to the notes, so the version row keeps its own height.
    griglia->setRowStretch(1, 1);
}

void SchedaSoftware::Mostro(const QVariant& versione, const QVariant& note)
{
    // Both values are replaced at each call, so nothing of the software shown before remains.
    Inf_Scheda[0]->setText(versione.toString());
    Inf_Scheda[1]->setText(note.toString());
}

void SchedaSoftware::PulisciScheda()
{
    for (QLabel* l : Inf_Scheda)
        l->clear();
}
