#pragma once
// A combo of a parameter page: its value is the index of the chosen item,
// -1 for none. Typing changes the choice only where the page lets a
// character pick an entry (otherwise every character is discarded; Enter
// asks to move on); leaving it turns it red when the index
// differs from its reference value. Scelta tells the page the choice
// whenever it is set, by the user or by the page read, so that the controls
// that depend on it follow.
#include "Aspetto.h"

#include <QComboBox>
#include <functional>

class ComboValore : public QComboBox {
    Q_OBJECT
public:
    explicit ComboValore(QWidget* genitore = nullptr);

    void Lego(std::function<QString()> riferimento) { riferimento_ = std::move(riferimento); }
    // Items from texts; the combo is cleared first.
    void ImpostoVoci(const QStringList& voci);

    // Typed characters pick the next entry that begins with them.
    void AmmettoCaratteri(bool ammessi) { caratteri_ = ammessi; }

    // Sets the choice (-1 none) and tells it.
    void Scelgo(int indice);

    void ImpostoBloccato(bool bloccato);
    bool Bloccato() const { return aspetto_ == Aspetto::Bloccato; }
    Aspetto AspettoAttuale() const { return aspetto_; }
    void Imbianco();

signals:
    void Entrata();
    void Invio();
    void Scelta(int indice);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;

private:
    std::function<QString()> riferimento_;
    Aspetto aspetto_ = Aspetto::Bianco;
    bool caratteri_ = false;
};
