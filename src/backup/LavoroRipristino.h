#pragma once
// One press of a restore window's button: the working state, the source
// refused like an empty path when blank or the program folder (a beep, the
// focus on the folder tree), the progress text, each card shown as it is
// merged with events let through, the question, and the result. The window
// is held weakly: a link reset may close it midway, which ends the restore.
#include "RipristinoArchivio.h"
#include "StatoLavoro.h"

#include <QPointer>

class Applicazione;
class QLabel;
class QTimer;
class QWidget;
class SceltaDestinazione;
class SchedaEtichette;

class LavoroRipristino {
public:
    LavoroRipristino(Applicazione& app, QWidget* finestra, QTimer* watchdog, SceltaDestinazione* sorgente,
                     SchedaEtichette* scheda, QLabel* segnalazione);

    // False (after the beep) when the source is refused.
    bool Ammesso();
    // Runs the restore with `testo` as the progress text.
    void Eseguo(const QList<salvataggio::Genere>& passate,
                const std::optional<QList<archivio::VoceElenco>>& voci, int testo);

private:
    bool Presente() const;

    Applicazione& app_;
    QPointer<QWidget> finestra_;
    StatoLavoro stato_;
    QPointer<SceltaDestinazione> sorgente_;
    QPointer<SchedaEtichette> scheda_;
    QPointer<QLabel> segnalazione_;
    QString cartella_;
};
