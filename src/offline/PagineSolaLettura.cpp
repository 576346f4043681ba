/*
 * Builds three tabs of labels once, in the constructor, and refills them from a VistaSolaLettura
 * whenever Mostro is called. Captions are fixed at construction from the application's texts, so
 * Mostro only sets value texts and decides whether the plate row and the code frame are seen. The
 * values arrive as finished strings; no image is decoded here. Tab takes each content widget over
 * from the common parent, and the resulting pages are kept in tab order, index 0 being tab 16.
 */
#include "PagineSolaLettura.h"

#include "SolaLetturaOff.h"

#include <Applicazione.h>
#include <Grafica.h>
#include <RiquadriTaratura.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>

namespace {

// A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel: the 240 margin stands for
// 16 pixels.
int Px(double twips)
{
    return platform::TwipsPixel(twips, 96);
}

const QString Verde = QStringLiteral("background-color: black; color: #00FF00; font-weight: bold;");

QLabel* Didascalia(const QString& testo, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("color: darkblue; font-weight: bold;"));
    return l;
}

// A tab's content at the top left, its width bounded.
QWidget* Tab(QWidget* genitore, const QString& nome, QWidget* contenuto, int larghezza)
{
    auto* tab = new QWidget(genitore);
    tab->setObjectName(nome);
    auto* g = new QGridLayout(tab);
    g->setContentsMargins(Px(240), Px(240), Px(240), Px(240));
    // The content was created under the outer parent; moving it here makes the tab own it and
    // delete it.
    contenuto->setParent(tab);
    contenuto->setFixedWidth(Px(larghezza));
    g->addWidget(contenuto, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    // The empty second row and column absorb the spare space, which keeps the content in the
    // corner when the tab grows.
    g->setRowStretch(1, 1);
    g->setColumnStretch(1, 1);
    return tab;
}

}  // namespace

PagineSolaLettura::PagineSolaLettura(const Applicazione& app, QWidget* genitore)
{
    Automatici = new RisultatiAutomatici(app, genitore);
    for (const QList<QLabel*>* valori : {&Automatici->TPSTar, &Automatici->GiriTar, &Automatici->LambdaTar,
                                         &Automatici->MotorinoTar})
        for (QLabel* l : *valori)
            l->setStyleSheet(Verde);
    pagine_[0] = Tab(genitore, QStringLiteral("Pagina16"), Automatici, 7200);

    Manuali = new RisultatiManuali(app, genitore);
    for (QLabel* l : Manuali->DatiTar)
        l->setStyleSheet(Verde);
    pagine_[1] = Tab(genitore, QStringLiteral("Pagina17"), Manuali, 4800);

    // Identification: serial number, batch, product code, information, test
    // station and plate, each with its caption; then the identifier code.
    auto* corpo = new QWidget(genitore);
    auto* area = new QGridLayout;
    // Each row gives the caption's index in LabId, its string number and the value's width in
    // twips. Captions 5 to 9 belong to the identifier code, so the last row pairs LabId[10] with
    // InfCentra[5], on grid row 5.
    const int righe[][3] = {{0, 617, 1815}, {1, 618, 1815}, {2, 619, 1815},
                            {3, 610, 3735}, {4, 616, 735},  {10, 329, 1815}};
    for (int i = 0; i < 6; ++i) {
        const int lab = righe[i][0];
        LabId[size_t(lab)] = Didascalia(app.Testo(righe[i][1]), corpo);
        LabId[size_t(lab)]->setObjectName(QStringLiteral("LabId%1").arg(lab));
        InfCentra[size_t(i)] = new QLabel(corpo);
        InfCentra[size_t(i)]->setObjectName(QStringLiteral("InfCentra%1").arg(i));
        // Label text is otherwise scanned for rich text; plain format shows characters such as "<"
        // as they stand.
        InfCentra[size_t(i)]->setTextFormat(Qt::PlainText);
        InfCentra[size_t(i)]->setFixedSize(Px(righe[i][2]), Px(285));
        InfCentra[size_t(i)]->setFrameShape(QFrame::Box);
        InfCentra[size_t(i)]->setStyleSheet(Verde);
        area->addWidget(LabId[size_t(lab)], i, 0);
        area->addWidget(InfCentra[size_t(i)], i, 1, Qt::AlignLeft);
    }
    LabId[0]->setFixedWidth(Px(2415));
    // The boxes of the identifier code: 1, 1, 3, 2 and 1 characters.
    BoxC = new QGroupBox(app.Testo(611), corpo);
    BoxC->setObjectName(QStringLiteral("BoxC"));
    auto* codice = new QGridLayout(BoxC);
    const int stringhe[] = {302, 303, 612, 613, 614};
    const int lunghezze[] = {1, 1, 3, 2, 1};
    for (int k = 0; k < 5; ++k) {
        LabId[size_t(5 + k)] = Didascalia(app.Testo(stringhe[k]), BoxC);
        LabId[size_t(5 + k)]->setObjectName(QStringLiteral("LabId%1").arg(5 + k));
        auto* casella = new QLineEdit(BoxC);
        casella->setObjectName(QStringLiteral("DatiCentr%1").arg(k));
        // The limit also cuts text set from code: the third box keeps at most three characters of
        // what Mostro passes.
        casella->setMaxLength(lunghezze[k]);
        casella->setReadOnly(true);
        // A read-only line edit can still take the focus, so this keeps it out of the keyboard's
        // path.
        casella->setFocusPolicy(Qt::NoFocus);
        casella->setFixedSize(Px(735), Px(285));
        casella->setStyleSheet(QStringLiteral("QLineEdit { ") + Verde + QStringLiteral(" }"));
        DatiCentr[size_t(k)] = casella;
        codice->addWidget(LabId[size_t(5 + k)], k, 0);
        codice->addWidget(casella, k, 1, Qt::AlignLeft);
    }
    codice->setColumnStretch(2, 1);
    // The code's frame beside the area, so that both fit under three rows
    // of tabs.
    auto* riga = new QHBoxLayout(corpo);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addLayout(area);
    riga->addSpacing(Px(360));
    riga->addWidget(BoxC, 0, Qt::AlignTop);
    // Hidden explicitly, so that showing the tab does not reveal the frame before Mostro asks for
    // it.
    BoxC->hide();
    BoxC->setEnabled(false);
    pagine_[2] = Tab(genitore, QStringLiteral("Pagina18"), corpo, 10800);
}

// Every value is overwritten on each call, so an empty string clears what the previous image left.
// The loop bounds must match both the view's arrays and the label lists.
void PagineSolaLettura::Mostro(const VistaSolaLettura& v)
{
    for (int i = 0; i < 3; ++i)
        Automatici->TPSTar[i]->setText(v.TPSTar[size_t(i)]);
    Automatici->GiriTar[0]->setText(v.GiriTar);
    for (int i = 0; i < 4; ++i)
        Automatici->LambdaTar[i]->setText(v.LambdaTar[size_t(i)]);
    Automatici->MotorinoTar[0]->setText(v.MotorinoTar);
    for (int i = 0; i < 7; ++i)
        Manuali->DatiTar[i]->setText(v.DatiTar[size_t(i)]);
    for (int i = 0; i < 6; ++i)
        InfCentra[size_t(i)]->setText(v.InfCentra[size_t(i)]);
    // The plate row belongs to kind 1 only.
    LabId[10]->setVisible(v.targaVisibile);
    InfCentra[5]->setVisible(v.targaVisibile);
    for (int k = 0; k < 5; ++k)
        DatiCentr[size_t(k)]->setText(v.DatiCentr[size_t(k)]);
    // Set in both directions, since a later image without a code must hide the frame again.
    BoxC->setVisible(v.codiceVisibile);
    BoxC->setEnabled(v.codiceVisibile);
}
