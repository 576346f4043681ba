#pragma once
// The blink timers of the main window: Lampeggio steps the row of four LEDs
// of the live window (and, in state 8, its colour LED), LampeggioC blinks the
// colour LED. The live window's refresh starts and stops them; each tick
// reads the colours the LEDs show now and the current live sample.
#include <QColor>
#include <QObject>
#include <QTimer>

class StatoCollegamento;

// What the blink timers change on the live window: the fill colour of the
// four round LEDs (0 to 3, left to right) and of the rectangular colour LED.
class LedGrafici {
public:
    virtual ~LedGrafici() = default;
    virtual QColor ColoreLed(int i) const = 0;
    virtual void ColoroLed(int i, const QColor& colore) = 0;
    virtual QColor ColoreLedC() const = 0;
    virtual void ColoroLedC(const QColor& colore) = 0;
};

class Lampeggi : public QObject {
    Q_OBJECT
public:
    explicit Lampeggi(QObject* parent = nullptr);

    QTimer Lampeggio;   // off at start, 500 ms
    QTimer LampeggioC;  // off at start, 500 ms
    LedGrafici* Led = nullptr;            // the live window, once it is open
    const StatoCollegamento* Stato = nullptr;  // the current live sample

    static const QColor Bianco, Verde, Rosso, Giallo;

public slots:
    void Lampeggio_Timer();
    void LampeggioC_Timer();

private:
    QString StatoLed() const;
    QString CodiceColore() const;
};
