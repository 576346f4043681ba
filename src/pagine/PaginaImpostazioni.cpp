/*
 * Builds one settings page from captions and controls at fixed twip positions, each control tied
 * to a setting record by its index k. The constructor sizes the caption list and runs one builder
 * by page number; the builder registers its controls, sets their tooltips and chains Enter through
 * an OrdineInvio that the page owns. Hosts then lock, show or hide controls through the same index
 * lists. Tank boxes have a path of their own: leaving one either recomputes five levels or checks
 * one level against the rest, and LivelloMostrato reports what was accepted.
 */
#include "PaginaImpostazioni.h"

#include "CampoValore.h"
#include "ComboValore.h"
#include "OrdineInvio.h"
#include "Valori.h"

#include <ContestoProgramma.h>
#include <Grafica.h>
#include <Serbatoio.h>

#include <Numeri.h>

#include <QLabel>

#include <array>

namespace {

constexpr int NumeroDidascalie = 27;
constexpr int AltezzaCampo = 315;
constexpr int LarghezzaCampo = 1080;

// The page is laid out in twips at a fixed 15 to a pixel, as the tank
// gauge drawn on it is.
int px(double twips)
{
    // With 96 passed in place of the screen's own resolution the scale stays fixed: 1080 twips
    // give 72 pixels and 315 give 21.
    return platform::TwipsPixel(twips, 96);
}

QRect Rettangolo(int x, int y, int larghezza, int altezza)
{
    return {px(x), px(y), px(larghezza), px(altezza)};
}

}  // namespace

QStringList VociFattore(ListaFattore lista, bool inLinea)
{
    // mid stops at the end of the list, so a Voci above 13 yields the 13 entries; a Voci of 7 ends
    // at "x 5".
    if (lista.Lunga) {
        const QStringList voci{"x 1", "x 1.5", "x 2", "x 2.5", "x 3", "x 4", "x 5",
                               "/ 1.5", "/ 2", "/ 2.5", "/ 3", "/ 4", "/ 5"};
        return inLinea ? voci.mid(0, lista.Voci) : voci;
    }
    if (inLinea)
        return {"x 4", "x 2", "x 1", "/2", "/4"};
    return {"x 4", "x 2", "x 1", "/ 2", "/ 4"};
}

PaginaImpostazioni::PaginaImpostazioni(const ContestoProgramma& app, OpzioniImpostazioni opzioni, QWidget* genitore)
    : QWidget(genitore), app_(app), op_(std::move(opzioni))
{
    setObjectName(QStringLiteral("MP1_%1").arg(op_.pagina));
    resize(px(Larghezza), px(Altezza));
    // Captions are stored under their window-wide number, so the 27 slots must exist before a
    // builder runs; those of other pages stay null.
    etichette_.fill(nullptr, NumeroDidascalie);
    switch (op_.pagina) {
    case 0: Commutazione(); break;
    case 1: TPS(); break;
    case 2: Emulazione(); break;
    case 3: Serbatoio(); break;
    case 4: Rientro(); break;
    case 5: Inibizione(); break;
    case 6: Fattore(); break;
    default: break;
    }
}

// ---- Building -------------------------------------------------------------

QLabel* PaginaImpostazioni::NuovaDidascalia(int indice, int stringa, int x, int y, int larghezza)
{
    // A caption too long for one line wraps upwards from the field's line.
    auto* l = new QLabel(app_.Testo(stringa).trimmed(), this);
    l->setObjectName(QStringLiteral("LabMP%1").arg(indice));
    l->setWordWrap(true);
    // The label starts 300 twips above the field and is 615 high, so both end at y + 315 and the
    // caption's last line sits level with the field.
    l->setGeometry(Rettangolo(x, y - 300, larghezza, AltezzaCampo + 300));
    l->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    etichette_[indice] = l;
    return l;
}

CampoValore* PaginaImpostazioni::NuovoCampo(int k, const QString& nome, int x, int y)
{
    auto* c = new CampoValore(this);
    c->setObjectName(nome);
    c->setGeometry(Rettangolo(x, y, LarghezzaCampo, AltezzaCampo));
    // The settings window's boxes are bold; off line they look like the
    // tuning pages' boxes beside them.
    if (op_.inLinea) {
        QFont f = c->font();
        f.setBold(true);
        c->setFont(f);
    }
    // The lambda keeps the record's pointer and not its present value, so a ValoreAttuale changed
    // later is seen. The record must outlive the box.
    DescrImpostazione* r = RecordPagina(*op_.tabelle, op_.pagina)[size_t(k)];
    c->Lego(r, [r] { return r->ValoreAttuale; });
    Registro(k, c);
    return c;
}

void PaginaImpostazioni::Registro(int k, QWidget* controllo)
{
    // Controls may arrive out of order, as on the tank page (0, 1, 6, 5 and so on), so both lists
    // grow to reach k and gaps are null until filled. Builders assign didascalieCampo_[k] only
    // after making the control, because this growth is what makes that index valid.
    if (controlli_.size() <= k)
        controlli_.resize(k + 1);
    if (didascalieCampo_.size() <= k)
        didascalieCampo_.resize(k + 1);
    controlli_[k] = controllo;
}

ComboValore* PaginaImpostazioni::NuovaLista(int k, const QString& nome, int x, int y, int larghezza)
{
    auto* c = new ComboValore(this);
    c->setObjectName(nome);
    c->setGeometry(Rettangolo(x, y, larghezza, AltezzaCampo + 30));
    DescrImpostazione* r = RecordPagina(*op_.tabelle, op_.pagina)[size_t(k)];
    c->Lego([r] { return r->ValoreAttuale; });
    Registro(k, c);
    return c;
}

void PaginaImpostazioni::Commutazione()
{
    auto* ordine = new OrdineInvio(this);
    CampoValore* precedente = nullptr;
    for (int j = 0; j < 5; ++j) {
        const int y = 480 + j * 840;
        QLabel* l = NuovaDidascalia(j, 424 + j, 0, y, 3540);
        CampoValore* c = NuovoCampo(j, QStringLiteral("ValCom%1").arg(j), 3600, y);
        didascalieCampo_[j] = l;
        c->AmmettoCaratteri(QStringLiteral("-."));
        c->ImpostoFormaLimiti(int(FormaLimiti::Semplici));
        c->AggiornoSuggerimento();
        // The last three boxes get a second caption 60 twips to their right, numbered 5 to 7; box
        // 2 takes string 429, boxes 3 and 4 take 430.
        if (j >= 2)
            NuovaDidascalia(j + 3, j == 2 ? 429 : 430, 4740, y, 435)->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        if (precedente)
            ordine->Aggiungo(precedente, c);
        precedente = c;
    }
    // After the loop precedente is the last box. The lambda reads op_.fine at the key press, and a
    // null one leaves the focus where it is.
    ordine->Aggiungo(precedente, [this] { return Fine(); });
}

void PaginaImpostazioni::TPS()
{
    QLabel* lt = NuovaDidascalia(8, 431, 0, 480, 2640);
    ComboValore* tipo = NuovaLista(0, QStringLiteral("TipoTPS"), 2760, 480, 2280);
    tipo->ImpostoVoci({app_.Testo(433), app_.Testo(434)});
    // Off line the TPS kind is never marked.
    if (!op_.inLinea)
        tipo->Lego({});
    QLabel* la = NuovaDidascalia(9, 432, 0, 1200, 2640);
    ComboValore* adatta = NuovaLista(1, QStringLiteral("Adatta"), 2760, 1200, 2280);
    adatta->ImpostoVoci({app_.Testo(435), app_.Testo(436), app_.Testo(509)});
    adatta->Lego({});  // never marked
    didascalieCampo_[0] = lt;
    didascalieCampo_[1] = la;

    auto* ordine = new OrdineInvio(this);
    // Both targets are chosen at the key press: a disabled adatta is skipped, and dopoAdatta_ may
    // be set after the page is built. With no function, or a null answer from it, Enter goes to
    // Fine().
    ordine->Aggiungo(tipo, [this, adatta]() -> QWidget* { return adatta->isEnabled() ? adatta : Fine(); });
    ordine->Aggiungo(adatta, [this]() -> QWidget* {
        QWidget* prossimo = dopoAdatta_ ? dopoAdatta_() : nullptr;
        return prossimo ? prossimo : Fine();
    });
}

void PaginaImpostazioni::Emulazione()
{
    QLabel* lr = NuovaDidascalia(10, 437, 0, 840, 2880);
    ComboValore* rele = NuovaLista(0, QStringLiteral("ConfR"), 3000, 840, 1500);
    rele->ImpostoVoci({QStringLiteral("NP"), QStringLiteral("NC1/NC2")});
    // Off line a typed character picks a relay entry; on line none does.
    rele->AmmettoCaratteri(!op_.inLinea);
    QLabel* ld = NuovaDidascalia(11, 438, 0, 1800, 3120);
    CampoValore* duty = NuovoCampo(1, QStringLiteral("ValEMU1"), 3240, 1800);
    duty->AmmettoCaratteri(QStringLiteral("-."));
    duty->ImpostoFormaLimiti(int(FormaLimiti::Semplici));
    duty->AggiornoSuggerimento();
    didascalieCampo_[0] = lr;
    didascalieCampo_[1] = ld;
    // A choice made by the user shows or hides the duty cycle; the sibling
    // family has no relay, a locked page changes nothing.
    connect(rele, &QComboBox::activated, this, [this, rele](int indice) {
        // A selection made by code does not raise activated, so it needs its own call to
        // ImpostoRele.
        if (!rele->Bloccato() && !gemella_)
            ImpostoRele(indice);
    });
    auto* ordine = new OrdineInvio(this);
    // On line Enter goes on to the write button; off line to the duty cycle.
    ordine->Aggiungo(rele, [this, duty]() -> QWidget* { return op_.inLinea ? Fine() : duty; });
    ordine->Aggiungo(duty, [this] { return Fine(); });
}

void PaginaImpostazioni::Serbatoio()
{
    // Empty and full at the top; the five other levels beneath, highest
    // first: on line beside the gauge, off line (no gauge) in one column.
    const std::array<int, 7> riga{0, 1, 6, 5, 4, 3, 2};
    const std::array<int, 7> didascalia{439, 440, 441, 442, 443, 444, 445};
    const std::array<int, 7> indice{12, 13, 14, 15, 16, 17, 18};
    for (size_t n = 0; n < riga.size(); ++n) {
        const int box = riga[n];
        const bool alto = n < 2 || !op_.inLinea;
        // On line rows 0 and 1 stand at 360 and 960 and the other five run from 2040 to 3720 in
        // steps of 420; off line the rows run from 480 to 4080.
        const int y = op_.inLinea ? (n < 2 ? 360 + int(n) * 600 : 2040 + int(n - 2) * 420) : 480 + int(n) * 600;
        QLabel* l = NuovaDidascalia(indice[n], didascalia[n], 0, y, alto ? (op_.inLinea ? 2520 : 3480) : 2100);
        CampoValore* c = NuovoCampo(box, QStringLiteral("ValSerb%1").arg(box), alto ? 3600 : 2160, y);
        didascalieCampo_[box] = l;
        connect(c, &CampoValore::Entrata, this, [this, c] {
            // The text on entry is what EsceSerbatoio compares with and restores, so it is taken
            // before the user can change it.
            if (!c->Bloccato())
                valoreSerbPrec_ = c->text();
        });
        connect(c, &CampoValore::Uscita, this, [this, box](double v) { EsceSerbatoio(box, v); });
    }
    const auto record = RecordPagina(*op_.tabelle, 3);
    Campo(0)->setToolTip(platform::FormatoZero(record[0]->LimiteInf) + QStringLiteral(" - ") + app_.Testo(465));
    for (int k = 1; k < 6; ++k)
        Campo(k)->setToolTip(app_.Testo(459 + k));
    Campo(6)->setToolTip(app_.Testo(466) + QStringLiteral(" - ") + platform::FormatoZero(record[6]->LimiteSup));

    auto* ordine = new OrdineInvio(this);
    // Enter follows the rows as they are seen, not the indices: 0, 1, 6, 5, 4, 3, 2. Box 2 is
    // therefore the one that leads to the end.
    for (size_t n = 0; n + 1 < riga.size(); ++n)
        ordine->Aggiungo(Campo(riga[n]), Campo(riga[n + 1]));
    ordine->Aggiungo(Campo(2), [this] { return Fine(); });
}

void PaginaImpostazioni::Rientro()
{
    QLabel* l = NuovaDidascalia(26, 646, 0, 1680, 3720);
    CampoValore* c = NuovoCampo(0, QStringLiteral("ValRCO0"), 3840, 1680);
    didascalieCampo_[0] = l;
    c->ImpostoFormaLimiti(int(op_.inLinea ? FormaLimiti::Compatti : FormaLimiti::Formattati));
    c->AggiornoSuggerimento();
    (new OrdineInvio(this))->Aggiungo(c, [this] { return Fine(); });
}

void PaginaImpostazioni::Inibizione()
{
    for (int j = 0; j < 2; ++j) {
        QLabel* l = NuovaDidascalia(19 + j, 650 + j, 0, 1200 + j * 960, 3720);
        CampoValore* c = NuovoCampo(j, QStringLiteral("ValInibiz%1").arg(j), 3840, 1200 + j * 960);
        didascalieCampo_[j] = l;
        c->ImpostoFormaLimiti(int(op_.inLinea ? FormaLimiti::Compatti : FormaLimiti::Formattati));
        c->AggiornoSuggerimento();
    }
    auto* ordine = new OrdineInvio(this);
    ordine->Aggiungo(Campo(0), Campo(1));
    ordine->Aggiungo(Campo(1), [this] { return Fine(); });
}

void PaginaImpostazioni::Fattore()
{
    QLabel* l = NuovaDidascalia(24, 680, 0, 1680, 2880);
    ComboValore* c = NuovaLista(0, QStringLiteral("FattGiri"), 3000, 1680, 1500);
    // A typed character picks the next entry that begins with it.
    c->AmmettoCaratteri(true);
    didascalieCampo_[0] = l;
    (new OrdineInvio(this))->Aggiungo(c, [this] { return Fine(); });
}

// ---- Controls ---------------------------------------------------------------

CampoValore* PaginaImpostazioni::Campo(int k) const
{
    // Gives null for an index out of range and for a record held by a combo, so callers can use it
    // to ask what kind of control k has.
    return qobject_cast<CampoValore*>(Controllo(k));
}

ComboValore* PaginaImpostazioni::Lista(int k) const
{
    return qobject_cast<ComboValore*>(Controllo(k));
}

QLabel* PaginaImpostazioni::Didascalia(int i) const
{
    return etichette_.value(i);
}

QLabel* PaginaImpostazioni::DidascaliaDi(int k) const
{
    return didascalieCampo_.value(k);
}

void PaginaImpostazioni::ImpostoBloccata(bool bloccata)
{
    // Hidden controls are locked as well, so one shown later already has the right state.
    for (QWidget* w : controlli_) {
        if (auto* c = qobject_cast<CampoValore*>(w))
            c->ImpostoBloccato(bloccata);
        else if (auto* l = qobject_cast<ComboValore*>(w))
            l->ImpostoBloccato(bloccata);
    }
}

void PaginaImpostazioni::MostroCampo(int k, bool visibile)
{
    if (QWidget* w = Controllo(k)) {
        w->setVisible(visibile);
        w->setEnabled(visibile);
    }
    if (QLabel* l = DidascaliaDi(k)) {
        l->setVisible(visibile);
        l->setEnabled(visibile);
    }
}

void PaginaImpostazioni::ImpostoRele(int indice)
{
    // An index of -1, which a combo without a choice reports, stops here and leaves the duty cycle
    // as it was.
    if (op_.pagina != 2 || indice < 0 || indice > 1)
        return;
    MostroCampo(1, indice == 0);
}

void PaginaImpostazioni::ImpostoGemella(bool gemella)
{
    // The flag is stored on each page, but only page 2 has controls that depend on it. Setting it
    // shows the duty cycle whatever the relay combo says; clearing it brings back the combo and
    // leaves the duty cycle to ImpostoRele.
    gemella_ = gemella;
    if (op_.pagina != 2)
        return;
    MostroCampo(0, !gemella);
    if (gemella)
        MostroCampo(1, true);
}

void PaginaImpostazioni::ImpostoVociFattore(ListaFattore lista)
{
    // Record 0 is a combo on the TPS and emulation pages too, so the page number is tested before
    // its entries are replaced.
    if (ComboValore* c = Lista(0); c && op_.pagina == 6)
        c->ImpostoVoci(VociFattore(lista, op_.inLinea));
}

// ---- Tank levels ----------------------------------------------------------------

void PaginaImpostazioni::AcquisiscoLivello(int i, const QString& testo)
{
    CampoValore* box = Campo(i);
    if (!box)
        return;
    // A reading can arrive while another box was the last to have the focus, so valoreSerbPrec_
    // may hold that one's text. This box's own text stands in for it until Normalizzo returns, and
    // reset then gives typed values their usual reference back.
    precedenteAcquisito_ = box->text();
    box->setText(testo);
    box->Normalizzo();
    precedenteAcquisito_.reset();
}

void PaginaImpostazioni::EsceSerbatoio(int i, double valore)
{
    CampoValore* box = Campo(i);
    if (!box || box->Bloccato())
        return;
    const QString precedente = precedenteAcquisito_.value_or(valoreSerbPrec_);
    // Boxes 0 and 1 are the inputs from which the other five are derived; entry n of the result
    // goes to box n + 2. The comparison is by number, so "12" and "12.0" count as the same level.
    if (i <= 1) {
        // Typing the same empty or full level again recomputes nothing.
        if (platform::Val(precedente) == valore)
            return;
        const LivelliDerivati d = CalcoloLivelli(Campo(0)->Valore(), Campo(1)->Valore());
        for (int n = 0; n < 5; ++n) {
            Campo(n + 2)->setText(d.Testi[size_t(n)]);
            Campo(n + 2)->Segno();
            emit LivelloMostrato(n + 2, d.Livelli[size_t(n)]);
        }
        return;
    }
    // The test needs the whole set, since a level is judged by its place among the others. One out
    // of order gets its previous text back and raises no signal.
    ValoriSerbatoio valori{};
    for (int k = 0; k < NumeroLivelli; ++k)
        valori[size_t(k)] = Campo(k)->Valore();
    const double limiteSup = RecordPagina(*op_.tabelle, 3)[6]->LimiteSup;
    if (LivelloInOrdine(i, valore, valori, limiteSup))
        emit LivelloMostrato(i, valore);
    else
        box->setText(precedente);
}
