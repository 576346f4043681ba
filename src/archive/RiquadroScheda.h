#pragma once
// The card frame of the archive windows and card dialogs: the nine card
// fields with their captions, as text boxes (`Inf_Scheda`) or, past make and
// model, as labels (`InfSc`), and the kind label `T_E`. Text boxes take only
// single-byte characters, up to their column's width; gaining the focus
// trims a field, losing it pads it with blanks to that width.
#include <QGroupBox>

#include <array>
#include <functional>

class Applicazione;
class QLabel;
class QLineEdit;

namespace archivio {

class RiquadroScheda : public QGroupBox {
    Q_OBJECT
public:
    // `completa`: all nine fields are text boxes; otherwise only make and
    // model, and the other seven are the labels InfSc(0) to (6).
    RiquadroScheda(const Applicazione& app, bool completa, QWidget* genitore);

    std::array<QLabel*, 9> LabScheda{};
    std::array<QLineEdit*, 9> Inf_Scheda{};
    std::array<QLabel*, 7> InfSc{};
    QLabel* T_E;

    // Text of card field i (a box or a label), as it stands.
    QString Valore(int i) const;
    void ImpostoValore(int i, const QString& testo);
    // Index of the text box, -1 when the widget is none of them.
    int Indice(const QObject* casella) const;

    // The card of a card dialog: the nine texts, make and model locked, and
    // Enter walking the fields in order and from the plate to `conferma`.
    void SchedaDialogo(const QStringList& valori, QWidget* conferma);

    // Around the frame's own writes (trim, pad), so that the owner does not
    // take them for typing.
    std::function<void(bool scriveIlRiquadro)> Scrittura;
    // The field that has just lost the focus (after its padding).
    std::function<void(int indice)> Lasciato;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

// The text trimmed and padded with blanks on the right to `lunghezza`.
QString Imbottito(const QString& testo, int lunghezza);

}  // namespace archivio
