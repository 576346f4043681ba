#pragma once
// One press of a restore window's button: the working state, the source
// refused like an empty path when blank or the program folder (a beep, the
// focus on the folder tree), the progress text, the question, and the
// result. The card labels follow the cards at most 25 times a second, and
// events are let through with each card they show (a repaint or an event
// pass per card would cost more than the restore itself); the card asked
// about and the last card stand in them whole. The window is held weakly: a
// link reset may close it midway, which ends the restore.
#include "RipristinoArchivio.h"
#include "StatoLavoro.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QVariantList>

class Applicazione;
class PausaWatchdog;
class QLabel;
class QWidget;
class SceltaDestinazione;
class SchedaEtichette;

class LavoroRipristino {
public:
    LavoroRipristino(Applicazione& app, QWidget* finestra, PausaWatchdog* watchdog, SceltaDestinazione* sorgente,
                     SchedaEtichette* scheda, QLabel* segnalazione);

    // False (after the beep) when the source is refused.
    bool Ammesso();
    // Runs the restore with `testo` as the progress text.
    void Eseguo(const QList<salvataggio::Genere>& passate,
                const std::optional<QList<archivio::VoceElenco>>& voci, int testo);

private:
    bool Presente() const;
    // Shows the card not yet shown, if any.
    void MostroScheda();

    Applicazione& app_;
    QPointer<QWidget> finestra_;
    StatoLavoro stato_;
    QPointer<SceltaDestinazione> sorgente_;
    QPointer<SchedaEtichette> scheda_;
    QPointer<QLabel> segnalazione_;
    QString cartella_;
    QVariantList daMostrare_;  // the latest card, while the labels lag behind
    QElapsedTimer mostrata_;   // since the labels last changed
};
