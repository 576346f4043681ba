#pragma once
// The ECU's indicators on the live window: the row of four LEDs driven by
// the LED-state digit, the changeover switch picture and the feed LED. The
// steady states are set here on each refresh with a new sample; the blinking
// states are played by the main window's blink timers, which these routines
// start and stop and which read what is left in the current sample's
// physical texts of channels 8 to 10 (they carry no physical value of their
// own): the LED state last applied in channel 10, the switch position and
// the feed-LED colour code in characters 1 and 4 of channel 9, the feed
// state in character 1 of channel 8.
#include <QColor>

class LedGrafici;
class QTimer;
struct CampioneDati;

namespace colori_led {
inline const QColor Bianco{255, 255, 255};
inline const QColor Verde{0, 255, 0};
inline const QColor Rosso{255, 0, 0};
inline const QColor Giallo{255, 255, 0};
}  // namespace colori_led

// The changeover picture: cell 0, 1 or 2 for the switch in that position,
// cell 3 (red) for any other position.
class CommutatoreGrafici {
public:
    virtual ~CommutatoreGrafici() = default;
    virtual void MostroCommutatore(int cella) = 0;
};

// The LED row, when the LED-state digit differs from the one last applied.
// `lampeggio` (may be null) is the main window's blink timer of the row.
void AggiornoLed(CampioneDati& attuale, LedGrafici& led, QTimer* lampeggio);

// The changeover picture and the feed LED. `sogliaGiri`: the changeover rpm
// threshold of the connected ECU. `lampeggioC` (may be null) is the main
// window's blink timer of the feed LED.
void AggiornoCommutatore(CampioneDati& attuale, double sogliaGiri, LedGrafici& led, CommutatoreGrafici& commutatore,
                         QTimer* lampeggioC);

// The feed-LED colour code ("0" to "5") of a switch position, feed state,
// engine speed and threshold.
QChar CodiceLedC(int posizione, int alimentazione, double giri, double sogliaGiri);
