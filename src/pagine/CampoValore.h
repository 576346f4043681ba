#pragma once
// A value box of a parameter page. It takes whole numbers only: digits and
// Backspace pass, Space empties the box, Enter asks to move on (signal
// Invio), every other character is discarded and nothing is refused while
// typing (the page's check does that before a write). On getting the focus
// it announces itself (Entrata, also when locked) and, unless locked, trims
// its text to the bare number; on leaving it writes the standard form of its
// value and turns red when that value differs from its reference value (the
// running value on line, the loaded one off line). Red stays until the page
// paints the box white again after a write.
#include "Aspetto.h"

#include <QLineEdit>
#include <functional>

struct DescrIndirizzo;

class CampoValore : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoValore(QWidget* genitore = nullptr);

    // The record whose format and limits the box uses, and its reference text.
    void Lego(DescrIndirizzo* record, std::function<QString()> riferimento);
    DescrIndirizzo* Record() const { return record_; }

    // Characters besides digits accepted when the record's format holds them.
    void AmmettoCaratteri(const QString& caratteri) { ammessi_ = caratteri; }
    // Trims its text on a mouse click only, not on every focus.
    void RifinituraSoloClic(bool solo) { soloClic_ = solo; }
    // Leaving the box does nothing: its text stays as typed, never marked.
    void SenzaUscita(bool senza) { senzaUscita_ = senza; }

    void ImpostoBloccato(bool bloccato);
    bool Bloccato() const { return aspetto_ == Aspetto::Bloccato; }
    Aspetto AspettoAttuale() const { return aspetto_; }
    // White again: the value was written and acknowledged.
    void Imbianco();
    // Red: the value differs from the reference.
    void Segno();

    // The value of the text: its leading number, 0 for none.
    double Valore() const;
    // What leaving the box does (not for a locked box): the standard form,
    // the red mark, then Uscita.
    void Normalizzo();

    // Tooltip from the record's limits.
    void AggiornoSuggerimento();
    void ImpostoFormaLimiti(int forma) { formaLimiti_ = forma; }
    // Text colour of the white and red looks (the map axes are dark blue).
    void ImpostoColoreTesto(const char* colore);

signals:
    void Entrata();
    void Invio();
    void Uscita(double valore);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private:
    DescrIndirizzo* record_ = nullptr;
    std::function<QString()> riferimento_;
    QString ammessi_;
    bool soloClic_ = false;
    bool senzaUscita_ = false;
    int formaLimiti_ = 0;
    Aspetto aspetto_ = Aspetto::Bianco;
    const char* coloreTesto_ = "black";
};

// True when Ctrl or Alt is held, or Shift with a key that types no
// character: the page's boxes, combos and grids leave such keys alone.
bool TastoConModificatori(const QKeyEvent* evento);
// The character a key event types, 0 for none (arrows, function keys).
QChar CarattereTasto(const QKeyEvent* evento);
