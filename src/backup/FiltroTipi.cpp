/*
 * Lays out the kind and family check boxes in one row and passes each user click on as a single
 * signal, leaving the owner to read the boxes through Valore.
 */
#include "FiltroTipi.h"

#include <Applicazione.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

FiltroTipi::FiltroTipi(const Applicazione& app, int didascalia, QWidget* genitore) : QWidget(genitore)
{
    Labsalva1 = new QLabel(app.Testo(didascalia), this);
    Labsalva1->setObjectName(QStringLiteral("Labsalva_1"));
    // The index of a name is the index in TipoFS that the listing code reads, so reordering these
    // would change which kind each box admits.
    const char* nomi[3] = {"AFTM", "D_OEM", "OEM"};
    for (int i = 0; i < 3; ++i) {
        TipoFS[size_t(i)] = new QCheckBox(QString::fromLatin1(nomi[i]), this);
        TipoFS[size_t(i)]->setObjectName(QStringLiteral("TipoFS_%1").arg(i));
    }
    BoxTFam = new QWidget(this);
    BoxTFam->setObjectName(QStringLiteral("BoxTFam"));
    Labsalva2 = new QLabel(app.Testo(478), BoxTFam);
    Labsalva2->setObjectName(QStringLiteral("Labsalva_2"));
    TipoFam[0] = new QCheckBox(QStringLiteral("VORK"), BoxTFam);
    TipoFam[1] = new QCheckBox(QStringLiteral("GEMELLA"), BoxTFam);
    for (int i = 0; i < 2; ++i)
        TipoFam[size_t(i)]->setObjectName(QStringLiteral("TipoFam_%1").arg(i));
    TipoFam[0]->setChecked(true);
    // Outside the RZT and OEM editions no D_OEM card is offered.
    if (!app.VersioneRZT && !app.VersioneOEM) {
        // Unticked as well as hidden, because Valore reads the tick alone and knows nothing of
        // visibility.
        TipoFS[1]->setChecked(false);
        TipoFS[1]->setEnabled(false);
        TipoFS[1]->setVisible(false);
    }

    auto* famiglia = new QHBoxLayout(BoxTFam);
    famiglia->setContentsMargins(0, 0, 0, 0);
    famiglia->addWidget(Labsalva2);
    famiglia->addWidget(TipoFam[0]);
    famiglia->addWidget(TipoFam[1]);
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addWidget(Labsalva1);
    riga->addWidget(TipoFS[0]);
    // OEM is placed before D_OEM, so hiding D_OEM leaves no gap between the kind boxes.
    riga->addWidget(TipoFS[2]);
    riga->addWidget(TipoFS[1]);
    riga->addSpacing(24);
    riga->addWidget(BoxTFam);
    riga->addStretch();
    // clicked, unlike toggled, is not emitted by setChecked(), so ticking a box from code does not
    // raise Cambiato.
    for (QCheckBox* c : {TipoFS[0], TipoFS[1], TipoFS[2], TipoFam[0], TipoFam[1]})
        connect(c, &QCheckBox::clicked, this, &FiltroTipi::Cambiato);
}

int FiltroTipi::Valore(const QCheckBox* casella)
{
    return casella->isChecked() ? 1 : 0;
}
