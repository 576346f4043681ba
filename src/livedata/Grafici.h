#pragma once
// The live-data window: seven value labels with their names, the ECU's
// indicators, the unit button and up to four charts of the live samples.
// Shown modeless in the main window's area at start and open for the whole
// run; it refuses to close while a chart shows a channel, unless the main
// window is closing.
//
// Time comes from outside: the main window calls AggiornoGrafici on every
// 100 ms tick right after the link's dispatcher. The link calls the
// window's shares of its work through ServiziGrafici, the main window's
// commands reach the recording through Registrazione, and the blink timers
// colour the LEDs through LedGrafici (the indicator panel).
//
// The charts are replotted from the chart files in the program folder. When
// those cannot be written or cleared the user is told once, in a notice that
// stays until closed, and the charts are replotted from the ring of recent
// samples until the next chart reset. A chart reset also blanks the value
// boxes and the LEDs until the next live frame.
// A recording's samples that cannot be written are kept and written with the
// next batch; the user is told once per run of failed batches. When the
// recording ends, what is still kept is written once more, or the user is
// told that it is lost. While the program is closing the message waits for
// the user, as no later tick would show it.
#include <ServiziGrafici.h>
#include <StatoCollegamento.h>
#include <TestoFile.h>

#include "FileDati.h"
#include "VisteMemoria.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class Applicazione;
class LedGrafici;
class PannelloGrafico;
class PannelloIndicatori;
class QLabel;
class QPushButton;
class StatoLinkGrafici;
struct DatiVivi;
namespace platform {
struct ErroreSistema;
}

class Grafici : public QWidget, public ServiziGrafici, public Registrazione {
    Q_OBJECT
public:
    // `dati`: the live data of the link (samples, queues, ring, channels,
    // chart slots). The window is built empty, so that the link can reach
    // it from its reset at start; it loads (names, unit mode, the restore of
    // the charts) when it is first shown, after that reset has filled the
    // channel table.
    Grafici(Applicazione& app, DatiVivi& dati, QWidget* parent = nullptr);
    ~Grafici() override;

    // ---- Neighbours (each may stay unset) ----------------------------------
    void ImpostoLink(StatoLinkGrafici* link) { link_ = link; }
    // The main window's blink timers of the LED row and of the feed LED.
    void ImpostoLampeggi(QTimer* lampeggio, QTimer* lampeggioC);
    void ImpostoVisteMemoria(VisteMemoria* viste) { viste_ = viste; }
    // The toolbar's "close file" command, which puts the menus, toolbar and
    // status bar into the not-recording state.
    std::function<void()> ChiudoFile;
    // Lays out what of the main window follows the live window's size while
    // the main window is maximised: the logo at the toolbar's right end.
    std::function<void()> DispongoPrincipale;
    // Tells the user something went wrong (a file and why); by default the
    // program's message box, shown after the current tick has ended.
    std::function<void(const TestoFile& testo)> Avviso;

    // The LEDs and the feed LED, for the blink timers.
    LedGrafici& Led();

    // ---- ServiziGrafici and Registrazione ----------------------------------
    void AzzeroGrafici() override;
    void ScrivoFileGrafici() override;
    void ScrivoFileDati() override;
    QString NomeFileDati() const override;
    void AzzeroRegistrazione() override;

    // ---- Charts ------------------------------------------------------------
    // Puts a channel on the first free chart or takes it off its chart.
    // `modo` -1: restore from VORK.INI [GRAFICI]; any other value: a click.
    void ScelgoGrafico(int canale, int modo);
    // Replots every shown chart from the chart file of the unit mode shown.
    void RidisegnoGrafici();

    // The sample number at the left edge of the time axis.
    std::int32_t InizioFinestra = 0;
    // The charts are drawn from memory because the chart files failed.
    bool GraficiInMemoria() const { return inMemoria_; }
    // Lines of the recording waiting for the file.
    int RigheDatiSospese() const { return scrittura_.RigheSospese(); }

    // ---- Controls ----------------------------------------------------------
    QWidget* BoxDati;
    std::array<QLabel*, 16> DatiMot{};
    std::array<QLabel*, 16> LabMot{};
    std::array<QPushButton*, 2> Visualizzo{};
    PannelloIndicatori* BoxCom;
    std::array<PannelloGrafico*, 4> Pann_Grafico{};
    // One-shot, 20 ms: restores the chart assignments after load and resize.
    QTimer Ridimensiono;

public slots:
    // One refresh with the newest sample (a tick of the main window).
    void AggiornoGrafici();
    void Ridimensiono_Timer();
    // Unit button: k 0 physical units, 1 ECU units.
    void Visualizzo_Click(int k);
    void DatiMot_Click(int i);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // Ctrl+Alt+E and Ctrl+Alt+R: the raw memory view behind its access code,
    // in the RZT edition only.
    void AproVista(VisteMemoria::Vista vista);
    void CentroNome(int i);
    void Carico();
    void DispongoDati(double larghezzaTwips, double altezzaTwips);
    void PreparoPannello(int j, int canale);
    void DisegnoScalaX(int j);
    void DisegnoScalaY(int j, int canale);
    void CopioDisegnato();
    void SpengoValori();
    bool PrincipaleMassimizzata() const;
    int Px(double twips) const;
    double Twips(int pixel) const;
    QString PercorsoIni() const;
    void AvvisoFile(const platform::ErroreSistema& errore);
    void PassoInMemoria(const platform::ErroreSistema& errore);
    // The recording that the kept lines belong to ends when another is named.
    void SeguoRegistrazione();
    // The recording of `fileSospese_` ends with the lines it keeps and
    // `quanti` queued samples: written, or the user is told.
    void ConcludoRegistrazione(int quanti);
    int ModoDati() const;

    Applicazione& app_;
    DatiVivi& dati_;
    StatoLinkGrafici* link_ = nullptr;
    QTimer* lampeggio_ = nullptr;
    QTimer* lampeggioC_ = nullptr;
    VisteMemoria* viste_ = nullptr;

    // Per channel and unit mode: the axis with which its chart was last drawn.
    std::array<std::array<std::int32_t, 2>, 17> inizioDisegnato_{};
    std::array<std::array<std::int32_t, 2>, 17> fineDisegnato_{};

    bool caricata_ = false;
    bool inMemoria_ = false;
    bool avvisoGrafici_ = false;
    ScritturaDati scrittura_;
    QString fileSospese_;
    bool avvisoDati_ = false;
};
