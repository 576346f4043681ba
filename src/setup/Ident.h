#pragma once
// The identification window: the identification area of the connected
// ECU (serial number, batch, product code, ECU information, test station,
// a D_OEM unit's identifier or plate), read when it opens, and in the RZT
// edition, for a D_OEM or OEM unit, the five parts of the identifier code
// to write anew. A complete write resets the link, so the ECU is read
// again and its kind decided from the new code.
#include "FinestraRisultati.h"

#include <ServiziImpostazioni.h>

#include <QLineEdit>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

// A box of the identifier code: letters only (digits only in the EEPROM
// version's box), typed or pasted; Enter moves on; leaving it upper-cases
// and pads its text to its length.
class CasellaCodice : public QLineEdit {
    Q_OBJECT
public:
    CasellaCodice(int lunghezza, bool cifre, QWidget* genitore);
    int Lunghezza() const { return maxLength(); }

signals:
    void Invio();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
};

class Ident : public FinestraRisultati, public FinestraIdent {
    Q_OBJECT
public:
    Ident(Applicazione& app, Collegamento& link, QWidget* genitore = nullptr);

    void Segnalazione(const QString& testo) override { ScrivoSegnalazione(testo); }
    void Abilito(bool abilitata) override;
    void Letti(int passo, const QByteArray& byte) override;

    std::array<QLabel*, 6> InfCentra{};
    std::array<CasellaCodice*, 5> DatiCentr{};
    QGroupBox* BoxC;
    QPushButton* Salva;
    QPushButton* TastoOEM;

public slots:
    void Salva_Click();
    void TastoOEM_Click();

private:
    QString Etichetta() const;
};
