#pragma once
// The card of a software in the software windows: the frame `Scheda`
// (" Informazioni software ") with the version and the word-wrapped notes.
#include <QGroupBox>
#include <QVariant>

class Applicazione;
class QLabel;

class SchedaSoftware : public QGroupBox {
    Q_OBJECT
public:
    SchedaSoftware(const Applicazione& app, QWidget* genitore);

    QLabel* LabScheda[2];
    QLabel* Inf_Scheda[2];

    // Version and notes; a null value shows as empty text.
    void Mostro(const QVariant& versione, const QVariant& note);
    void PulisciScheda();
};
