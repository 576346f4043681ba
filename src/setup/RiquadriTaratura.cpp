/*
 * Builds the labels and frames that show calibration results, and leaves them empty until a caller
 * writes to them. The constructors create the value labels first, keep them in public lists, then
 * place them under their captions in grid layouts. Callers reach a value by its list and index, so
 * the order of creation is part of the interface. Qt's parent-child ownership frees the widgets;
 * the lists only point to them.
 */
#include "RiquadriTaratura.h"

#include <Applicazione.h>

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* Didascalia(QWidget* genitore, const QString& testo)
{
    auto* l = new QLabel(testo, genitore);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    return l;
}

QGroupBox* Riquadro(QWidget* genitore, const QString& titolo, const QString& nome)
{
    auto* b = new QGroupBox(titolo, genitore);
    b->setObjectName(nome);
    b->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    return b;
}

}  // namespace

QLabel* CreoValoreTarato(const Applicazione& app, QWidget* genitore, const QString& nome, int punti)
{
    auto* l = new QLabel(genitore);
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    // Plain text makes QLabel show the characters as they are, instead of guessing whether they
    // are rich text.
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("QLabel { color: black; background: white; }"));
    QFont grassetto = l->font();
    grassetto.setBold(true);
    // With 0 the label keeps its default size and only turns bold.
    if (punti > 0)
        grassetto.setPointSize(punti);
    l->setFont(grassetto);
    // Measured with the final font: bold type and a larger size both widen the text, so earlier
    // metrics would give too narrow a label.
    const QFontMetrics fm(grassetto);
    // The widest of eight zeros, the translated code texts and the longest fixed range sets the
    // minimum, so the layout does not shift when a result arrives.
    int largo = fm.horizontalAdvance(QStringLiteral("00000000"));
    for (int n : {366, 367, 368, 369, 467, 468, 469})
        largo = qMax(largo, fm.horizontalAdvance(app.Testo(n)));
    largo = qMax(largo, fm.horizontalAdvance(QStringLiteral("0.7-1.6V")));
    l->setMinimumWidth(largo + 12);
    l->setFixedHeight(fm.height() + 6);
    return l;
}

RisultatiAutomatici::RisultatiAutomatici(const Applicazione& app, QWidget* genitore) : QWidget(genitore)
{
    // Captions by frame: the frame's string, then its rows (caption string, value list, index).
    struct Riga {
        int stringa;
        QList<QLabel*>* valori;
        const char* nome;
        int indice;
    };
    struct Gruppo {
        int stringa;
        QList<Riga> righe;
    };
    // The values must exist before the table below is walked, because its rows fetch them with
    // at(), which needs a valid index.
    for (int i = 0; i < 3; ++i)
        TPSTar << CreoValoreTarato(app, this, QStringLiteral("TPSTar_%1").arg(i));
    GiriTar << CreoValoreTarato(app, this, QStringLiteral("GiriTar_0"));
    for (int i = 0; i < 4; ++i)
        LambdaTar << CreoValoreTarato(app, this, QStringLiteral("LambdaTar_%1").arg(i));
    MotorinoTar << CreoValoreTarato(app, this, QStringLiteral("MotorinoTar_0"));

    const QList<Gruppo> gruppi = {
        {241, {{242, &TPSTar, "TPSTar", 0}, {243, &TPSTar, "TPSTar", 1}, {244, &TPSTar, "TPSTar", 2}}},
        {245, {{246, &GiriTar, "GiriTar", 0}}},
        {247, {{248, &LambdaTar, "LambdaTar", 0}, {249, &LambdaTar, "LambdaTar", 1},
               {250, &LambdaTar, "LambdaTar", 2}, {251, &LambdaTar, "LambdaTar", 3}}},
        {252, {{253, &MotorinoTar, "MotorinoTar", 0}}},
    };
    auto* griglia = new QGridLayout(this);
    griglia->setContentsMargins(0, 0, 0, 0);
    int g = 0;
    for (const Gruppo& gruppo : gruppi) {
        QGroupBox* box = Riquadro(this, app.Testo(gruppo.stringa), QStringLiteral("BoxTar_%1").arg(g));
        BoxTar << box;
        auto* righe = new QGridLayout(box);
        int r = 0;
        for (const Riga& riga : gruppo.righe) {
            QLabel* did = Didascalia(box, app.Testo(riga.stringa));
            // The list's size before the append is the running number, so captions count 0 to 8
            // across the four frames.
            did->setObjectName(QStringLiteral("LabTarati_%1").arg(LabTarati.size()));
            LabTarati << did;
            QLabel* valore = riga.valori->at(riga.indice);
            // The value was created on the whole widget; it moves into its frame here, so that it
            // is shown and destroyed with the frame.
            valore->setParent(box);
            // Two captions to a line, each with its value just below: for r = 3 the caption goes
            // to row 2, column 1 and the value to row 3, column 1.
            righe->addWidget(did, 2 * (r / 2), r % 2);
            righe->addWidget(valore, 2 * (r / 2) + 1, r % 2);
            ++r;
        }
        // A frame with fewer rows than its neighbour keeps them at the top.
        righe->setRowStretch(2 * ((r + 1) / 2), 1);
        // The frames fill a two by two grid: g = 2 lands in row 1, column 0.
        griglia->addWidget(box, g / 2, g % 2);
        ++g;
    }
}

void RisultatiAutomatici::Svuoto()
{
    // Only the texts go; the labels stay, so pointers taken from the lists remain valid.
    for (QList<QLabel*>* lista : {&TPSTar, &GiriTar, &LambdaTar, &MotorinoTar})
        for (QLabel* l : *lista)
            l->clear();
}

RisultatiManuali::RisultatiManuali(const Applicazione& app, QWidget* genitore) : QWidget(genitore)
{
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    BoxTa = Riquadro(this, app.Testo(287), QStringLiteral("BoxTa"));
    colonna->addWidget(BoxTa);
    auto* griglia = new QGridLayout(BoxTa);
    for (int i = 0; i < 7; ++i)
        DatiTar << CreoValoreTarato(app, BoxTa, QStringLiteral("DatiTar_%1").arg(i));
    for (int i = 0; i < 6; ++i) {
        auto* l = Didascalia(BoxTa, app.Testo(288 + i));
        l->setObjectName(QStringLiteral("LabTarati_%1").arg(i));
        LabTarati << l;
    }
    // The two level thresholds side by side, then one value per row; the TPS
    // direction under the TPS kind.
    griglia->addWidget(LabTarati[0], 0, 0);
    griglia->addWidget(LabTarati[1], 0, 1);
    griglia->addWidget(DatiTar[0], 1, 0);
    griglia->addWidget(DatiTar[1], 1, 1);
    // Each value takes two full-width rows: i = 2 uses rows 2 and 3, i = 5 uses rows 8 and 9,
    // which leaves row 10 for the last value.
    for (int i = 2; i < 6; ++i) {
        griglia->addWidget(LabTarati[i], 2 * i - 2, 0, 1, 2);
        griglia->addWidget(DatiTar[i], 2 * i - 1, 0, 1, 2);
    }
    griglia->addWidget(DatiTar[6], 10, 0, 1, 2);
}
