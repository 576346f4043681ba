/*
 * Shows the ECU's identification and lets its identifier code be rewritten. The constructor lays
 * out the labels and the five code boxes, hides what the connected kind does not use and starts
 * the read; Letti then fills the labels from one answer at a time. Some steps append to the same
 * information line, so they depend on arriving in order. Salva_Click goes the other way: it
 * gathers the boxes, refuses an incomplete or AFTM code and starts the write.
 */
#include "Ident.h"

#include "Identificazione.h"

#include <AnteprimaTasti.h>
#include <CampoValore.h>
#include <Applicazione.h>
#include <Avvisi.h>
#include <CodiceEE.h>
#include <Collegamento.h>
#include <Facce.h>
#include <Finestre.h>
#include <Grafica.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

int Px(double twips)
{
    return platform::TwipsPixel(twips, 96);
}

QLabel* Didascalia(const QString& testo, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("color: darkblue; font-weight: bold;"));
    return l;
}

}  // namespace

// ---- Code boxes ---------------------------------------------------------------------

CasellaCodice::CasellaCodice(int lunghezza, bool cifre, QWidget* genitore) : QLineEdit(genitore)
{
    setMaxLength(lunghezza);
    // Typing and pasting alike: only whole runs of the box's characters.
    const QString schema = cifre ? QStringLiteral("[0-9]{0,%1}") : QStringLiteral("[A-Za-z]{0,%1}");
    // The lower bound 0 lets the box be emptied while editing; whether it is full is tested in
    // Salva_Click.
    setValidator(new QRegularExpressionValidator(QRegularExpression(schema.arg(lunghezza)), this));
    setFixedSize(Px(735), Px(285));
}

void CasellaCodice::keyPressEvent(QKeyEvent* evento)
{
    // A plain Enter ends here. Passed on, it would also reach the dialog, where Qt uses it to
    // press the default button.
    if (!TastoConModificatori(evento) && (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
        emit Invio();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

void CasellaCodice::focusInEvent(QFocusEvent* evento)
{
    // Takes off the padding that focusOutEvent adds. With it left in place the box would already
    // be at its maximum length and would accept no typing.
    setText(text().trimmed());
    QLineEdit::focusInEvent(evento);
}

void CasellaCodice::focusOutEvent(QFocusEvent* evento)
{
    // In a box of three, "ab" becomes "AB" and one blank. setText does not consult the validator,
    // which is why blanks can be put in a box that admits letters or digits.
    setText(text().toUpper().leftJustified(maxLength(), u' ', true));
    QLineEdit::focusOutEvent(evento);
}

// ---- The window -----------------------------------------------------------------------

Ident::Ident(Applicazione& app, Collegamento& link, QWidget* genitore) : FinestraRisultati(app, link, genitore)
{
    setObjectName(QStringLiteral("Ident"));
    auto* corpo = new QWidget(this);
    auto* area = new QGridLayout;
    // Rows of the identification area: caption string, value width.
    const int righe[][3] = {{8, 617, 1815}, {9, 618, 1815}, {10, 619, 1815},
                            {0, 610, 3735}, {7, 616, 735},  {6, 329, 1815}};
    // Indexed by the first column of `righe`, not by the row: row 4 uses label 7 and InfCentra[4].
    // The slots that `righe` does not name stay null and must not be used.
    std::array<QLabel*, 11> labCentr{};
    for (int i = 0; i < 6; ++i) {
        labCentr[size_t(righe[i][0])] = Didascalia(app_.Testo(righe[i][1]), corpo);
        InfCentra[size_t(i)] = new QLabel(corpo);
        InfCentra[size_t(i)]->setObjectName(QStringLiteral("InfCentra%1").arg(i));
        InfCentra[size_t(i)]->setFixedSize(Px(righe[i][2]), Px(285));
        InfCentra[size_t(i)]->setFrameShape(QFrame::Box);
        InfCentra[size_t(i)]->setStyleSheet(
            QStringLiteral("background-color: black; color: #00FF00; font-weight: bold;"));
        area->addWidget(labCentr[size_t(righe[i][0])], i, 0);
        area->addWidget(InfCentra[size_t(i)], i, 1, Qt::AlignLeft);
    }
    labCentr[8]->setFixedWidth(Px(2415));

    BoxC = new QGroupBox(app_.Testo(611), corpo);
    BoxC->setObjectName(QStringLiteral("BoxC"));
    auto* codice = new QGridLayout(BoxC);
    const int stringhe[] = {302, 303, 612, 613, 614};
    for (int k = 0; k < 5; ++k) {
        // Index 3 is the digits-only box; the order of the boxes is that of LunghezzeCodice.
        DatiCentr[size_t(k)] = new CasellaCodice(LunghezzeCodice[size_t(k)], k == 3, BoxC);
        DatiCentr[size_t(k)]->setObjectName(QStringLiteral("DatiCentr%1").arg(k));
        codice->addWidget(Didascalia(app_.Testo(stringhe[k]), BoxC), k, 0);
        codice->addWidget(DatiCentr[size_t(k)], k, 1, Qt::AlignLeft);
    }
    Salva = CreoTasto(app_, BoxC, QStringLiteral("Salva"), QStringLiteral("F1"), 117);
    TastoOEM = CreoTasto(app_, BoxC, QStringLiteral("TastoOEM"), QString(), 149);
    auto* tastiCodice = new QHBoxLayout;
    tastiCodice->addStretch();
    tastiCodice->addWidget(Salva);
    tastiCodice->addSpacing(Px(800));
    tastiCodice->addWidget(TastoOEM);
    tastiCodice->addStretch();
    codice->addLayout(tastiCodice, 5, 0, 1, 2);
    for (int k = 0; k < 5; ++k)
        connect(DatiCentr[size_t(k)], &CasellaCodice::Invio, this, [this, k] {
            // Enter walks through the boxes in order, and from the last one reaches the save
            // button without pressing it.
            QWidget* prossimo = k < 4 ? static_cast<QWidget*>(DatiCentr[size_t(k + 1)]) : Salva;
            prossimo->setFocus(Qt::TabFocusReason);
        });
    connect(Salva, &QPushButton::clicked, this, &Ident::Salva_Click);
    connect(TastoOEM, &QPushButton::clicked, this, &Ident::TastoOEM_Click);

    auto* colonna = new QVBoxLayout(corpo);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addLayout(area);
    colonna->addWidget(BoxC);
    Completo(corpo, 6525, 6540);
    new AnteprimaTasti(this, [this](QKeyEvent* t) { return PremoConTasto(t, Qt::Key_F1, Salva); });

    const int tipo = link_.TipoCentralina;
    if (app_.VersioneRZT && tipo == 0 && link_.CodiceNonValido)
        Segnalazione(app_.Testo(674));
    // Only the RZT edition writes the code of a D_OEM or OEM unit.
    if (tipo == 0 || !app_.VersioneRZT) {
        BoxC->setEnabled(false);
        BoxC->hide();
        Salva->setEnabled(false);
    }
    // The read that fills InfCentra[5] is queued for kind 1 alone, so for the others the row would
    // stay empty.
    if (tipo != 1) {
        labCentr[6]->hide();
        InfCentra[5]->hide();
    }
    // Started last, when the labels that Letti writes to exist and the rows for this kind are
    // settled.
    if (link_.AvvioScambio(StatoLetturaIdent, CodaLetturaIdent(tipo), this))
        Abilito(false);
}

QString Ident::Etichetta() const
{
    return EtichettaTipo(link_.TipoCentralina, link_.CentralinaGemella == 1);
}

// Steps 0 to 4 come for every kind, 5 to 8 for kinds other than 0, and 9 for kind 1. The
// information line starts at step 3 and grows at 5, 6, 7 and 8, each time from the text already
// shown, so a repeated step would add its part twice.
void Ident::Letti(int passo, const QByteArray& byte)
{
    const QString c = CaratteriIdent(byte);
    QLabel* info = InfCentra[3];
    switch (passo) {
    case 0:
        // The first answer carries two fields: eight characters for the first label, then four for
        // the second.
        InfCentra[0]->setText(c.left(8).toUpper());
        InfCentra[1]->setText(c.mid(8, 4));
        break;
    case 1: InfCentra[2]->setText(c); break;
    case 2: InfCentra[2]->setText(InfCentra[2]->text() + SuffissoProdotto(byte)); break;
    case 3:
        info->setText(InformazioniIdent(byte));
        // Kind 0 gets no code parts, so its label closes the line here; for the other kinds it is
        // added at step 8, after the last part.
        if (link_.TipoCentralina == 0)
            info->setText(info->text() + Etichetta());
        break;
    case 4: InfCentra[4]->setText(c); break;
    case 5:
        DatiCentr[0]->setText(c.left(1));
        DatiCentr[1]->setText(c.mid(1, 1));
        info->setText(info->text() + u'.' + DatiCentr[0]->text() + DatiCentr[1]->text());
        break;
    case 6:
    case 7:
        // Step 6 fills box 2 and step 7 fills box 3.
        DatiCentr[size_t(passo - 4)]->setText(c);
        info->setText(info->text() + u'.' + DatiCentr[size_t(passo - 4)]->text());
        break;
    case 8:
        DatiCentr[4]->setText(c);
        info->setText(info->text() + u'.' + DatiCentr[4]->text() + Etichetta());
        break;
    case 9: InfCentra[5]->setText(c); break;
    default: break;
    }
}

void Ident::TastoOEM_Click()
{
    // Fills the boxes with S to their full length, the digits box included, since setText bypasses
    // the validator. Nothing is sent until Salva_Click runs.
    for (CasellaCodice* casella : DatiCentr)
        casella->setText(QString(casella->Lunghezza(), u'S'));
}

void Ident::Salva_Click()
{
    Segnalazione(QString());
    QStringList parti;
    for (CasellaCodice* casella : DatiCentr) {
        // As leaving the box leaves it, whether it was left or not.
        const QString parte = casella->text().trimmed().toUpper();
        // The padding is trimmed first, so "AB" and a blank in a box of three counts as two
        // characters: the save stops there, with the focus on that box and nothing sent.
        if (parte.size() != casella->Lunghezza()) {
            platform::Beep();
            casella->setFocus(Qt::OtherFocusReason);
            return;
        }
        parti << parte;
    }
    QString codice = parti.join(QString());
    // The joined code serves for this test; the write below is built from the separate parts.
    if (ClassificoCodice(codice, 0) == TipoAFTM) {
        platform::Beep();
        Segnalazione(app_.Testo(620));
        return;
    }
    if (link_.AvvioScambio(StatoScritturaIdent, CodaScritturaIdent(parti), this))
        Abilito(false);
}

void Ident::Abilito(bool abilitata)
{
    AbilitoFinestra(this, abilitata);
}
