/*
 * Shows the current values of a running manual calibration, copying them from the shared Taratura
 * object into six labels. The constructor lays out captions and values; Vis_Dati refreshes the
 * values when NuoviDatiTar is set and then clears it, so each batch is drawn once.
 */
#include "ManTar.h"

#include "RiquadriTaratura.h"
#include "Taratura.h"
#include "TestiCodici.h"

#include <Applicazione.h>
#include <Collegamento.h>
#include <Finestre.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ManTar::ManTar(Applicazione& app, Collegamento& link, Taratura& taratura, QWidget* principale)
    : VistaTaratura(link, principale, QStringLiteral("ManTar"), app.Testo(286)), app_(app), taratura_(taratura)
{
    for (int i = 0; i < 6; ++i) {
        auto* d = CreoValoreTarato(app_, this, QStringLiteral("DatiAuto_%1").arg(i), 12);
        d->setStyleSheet(QStringLiteral("QLabel { color: #00ff00; background: black; }"));
        DatiAuto << d;
    }
    // The first pair is crossed: the level reading stands under the first
    // caption, the rpm under the second.
    const int didascalie[5] = {294, 295, 291, 292, 293};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(app_.Testo(didascalie[i]), this);
        l->setObjectName(QStringLiteral("LabAuto_%1").arg(i));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
        LabAuto << l;
    }
    auto* colonna = new QVBoxLayout;
    // Caption i stands above value ordine[i], so value 1 comes first and value 0 second. There are
    // five captions for six values: the last value has none and shares the fifth caption, putting
    // TPS kind and direction together.
    const int ordine[6] = {1, 0, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i) {
        if (i < 5)
            colonna->addWidget(LabAuto[i]);
        colonna->addWidget(DatiAuto[ordine[i]]);
    }
    colonna->addStretch();

    Risultati = new RisultatiManuali(app_, this);
    auto* riga = new QHBoxLayout(this);
    riga->addLayout(colonna);
    riga->addWidget(Risultati, 0, Qt::AlignTop);

    Colloco(principale, 7050, 5850, 0, 300);
}

// The flag is cleared only after all six labels are written. Codes for relay, TPS kind and TPS
// direction are turned into words, while the other three texts are shown as received.
void ManTar::Vis_Dati()
{
    if (!taratura_.NuoviDatiTar)
        return;
    const auto& t = taratura_.TestiTaratura;
    DatiAuto[0]->setText(t[0].Attuale);
    DatiAuto[1]->setText(t[1].Attuale);
    DatiAuto[2]->setText(TestoConfRele(t[2].Attuale.trimmed()));
    DatiAuto[3]->setText(t[3].Attuale);
    DatiAuto[4]->setText(TestoTipoTPS(app_, t[4].Attuale));
    DatiAuto[5]->setText(TestoDirezioneTPS(app_, t[5].Attuale));
    taratura_.NuoviDatiTar = false;
}
