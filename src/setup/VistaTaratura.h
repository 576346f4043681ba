#pragma once
// What the two calibration views share: a white window with no close box,
// off the task bar, placed over the main window above its bottom strip; a
// refresh timer; and their end. The installer cannot close them (neither
// Esc nor the close box): the window registry closes them when the ECU
// leaves the mode, and closing one takes the link back to live data and
// gives the menus back.
#include <QDialog>

class Collegamento;
class QTimer;

class VistaTaratura : public QDialog {
    Q_OBJECT
public:
    QTimer* TimerVis;

    void done(int risultato) override;

    // The refresh: draws what the newest progress frame stored.
    virtual void Vis_Dati() = 0;

protected:
    VistaTaratura(Collegamento& link, QWidget* principale, const QString& nome, const QString& titolo);

    // Sized in twips and centred over `principale`, its bottom edge `sopra`
    // twips above the main window's bottom strip; then the refresh runs
    // every `ms`.
    void Colloco(QWidget* principale, int larghezza, int altezza, int sopra, int ms);

    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    Collegamento& link_;
    bool chiusa_ = false;
};
