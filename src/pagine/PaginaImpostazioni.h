#pragma once
// One settings page (switch-over, TPS, lambda emulation and relay, tank
// levels, return from cut-off, full-load inhibition, rpm correction factor)
// over the settings records of a parameter table: captions, value boxes and
// combos at their places, the Enter order, the red marks, the relay that
// hides the duty cycle and the tank levels that keep their order.
//
// The settings window shows one page and adds its live parts (the TPS
// reading and its capture, the tank gauge and its capture buttons) on the
// page; Enter after the last field goes to its write button. The off-line
// editor shows all seven, without live parts: Enter stops at the last field
// and the TPS kind is never marked. Both take a record's ValoreAttuale as
// the reference of its red mark.
//
// Pages: 0 switch-over, 1 TPS, 2 lambda emulation, 3 tank, 4 return from
// cut-off, 5 full-load inhibition, 6 rpm factor; a control's index k is
// the record's place in its page (PagineImposta.h).
#include <PagineImposta.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class ContestoProgramma;
class CampoValore;
class ComboValore;
class QLabel;

struct OpzioniImpostazioni {
    int pagina = 0;                       // 0 to 6
    TabelleParametri* tabelle = nullptr;  // the records the page shows and edits
    bool inLinea = true;                  // the settings window (else the off-line editor)
    // Where Enter goes after the last field of the page; null: it stays.
    QPointer<QWidget> fine;
};

// The rpm-factor entries of a list: on line the long list stops at its
// `Voci` and the short list writes "/2"; off line "/ 2".
QStringList VociFattore(ListaFattore lista, bool inLinea);

class PaginaImpostazioni : public QWidget {
    Q_OBJECT
public:
    // The page's design size, in twips.
    static constexpr int Larghezza = 5175;
    static constexpr int Altezza = 4815;

    PaginaImpostazioni(const ContestoProgramma& app, OpzioniImpostazioni opzioni, QWidget* genitore = nullptr);

    int Pagina() const { return op_.pagina; }
    // The control of record k (a value box or a combo), null when none.
    QWidget* Controllo(int k) const { return controlli_.value(k); }
    CampoValore* Campo(int k) const;
    ComboValore* Lista(int k) const;
    int NumeroControlli() const { return int(controlli_.size()); }
    // `LabMP`(i) in the settings window's numbering, null when not on this page.
    QLabel* Didascalia(int i) const;
    // The caption of record k's control.
    QLabel* DidascaliaDi(int k) const;

    // Every field black with green text and locked, or editable again.
    void ImpostoBloccata(bool bloccata);
    // A control and its caption shown and enabled, or hidden and disabled.
    void MostroCampo(int k, bool visibile);
    // The relay's choice: "NP" (0) shows the duty cycle, "NC1/NC2" (1) hides
    // it, no choice changes nothing.
    void ImpostoRele(int indice);
    // The sibling family has no relay: its combo and caption are hidden.
    void ImpostoGemella(bool gemella);
    bool Gemella() const { return gemella_; }
    void ImpostoVociFattore(ListaFattore lista);
    // Where Enter goes from the self-adapting TPS choice; by default to the
    // page's end.
    void ImpostoDopoAdatta(std::function<QWidget*()> prossimo) { dopoAdatta_ = std::move(prossimo); }

    // Tank page: the text the box had when it got the focus.
    const QString& ValoreSerbPrec() const { return valoreSerbPrec_; }
    // A tank box takes a reading as if typed and left: the recompute
    // compares with that box's own previous text.
    void AcquisiscoLivello(int i, const QString& testo);

signals:
    // Tank page: a level box 2 to 6 holds a new level (marker i - 2).
    void LivelloMostrato(int i, double livello);

private:
    QLabel* NuovaDidascalia(int indice, int stringa, int x, int y, int larghezza);
    CampoValore* NuovoCampo(int k, const QString& nome, int x, int y);
    void Registro(int k, QWidget* controllo);
    ComboValore* NuovaLista(int k, const QString& nome, int x, int y, int larghezza);
    void Commutazione();
    void TPS();
    void Emulazione();
    void Serbatoio();
    void Rientro();
    void Inibizione();
    void Fattore();
    QWidget* Fine() const { return op_.fine.data(); }
    void EsceSerbatoio(int i, double valore);

    const ContestoProgramma& app_;
    OpzioniImpostazioni op_;
    QList<QWidget*> controlli_;
    QList<QLabel*> didascalieCampo_;
    QList<QLabel*> etichette_;
    bool gemella_ = false;
    std::function<QWidget*()> dopoAdatta_;
    QString valoreSerbPrec_;
    std::optional<QString> precedenteAcquisito_;
};
