#pragma once
// The simulator's log: every frame that crossed the line, each way, with the
// simulator's clock time, plus what was thrown away and what happened to the
// line. Tests read the entries; the program can also copy each entry, as a
// text line, to a file as it is added.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace ecusim {

struct Voce {
    enum Genere {
        Ricevuta,        // a frame received from the PC
        Inviata,         // a frame sent to the PC (live, reply, calibration)
        RecordRicevuto,  // a raw software-download record received
        ScartoRicevuto,  // received bytes that were no frame
        SporcoInviato,   // garbage sent between frames (fault)
        Evento,          // something happened to the line or the ECU
    };
    qint64 ms = 0;
    Genere genere = Evento;
    QByteArray dati;

    // The letter of a frame (its second byte), 0 otherwise.
    char lettera() const;
    // One line of text: time in seconds, direction, bytes with the control
    // characters spelled out (<STX>, <ETX>, <hh>).
    QString testo() const;
};

class Registro {
public:
    // A simulator left running: at this count the older half is dropped.
    static constexpr int Massimo = 200000;

    void aggiungo(qint64 ms, Voce::Genere genere, const QByteArray& dati);
    const QList<Voce>& voci() const { return voci_; }
    // The entries of one kind, optionally only frames of one letter.
    QList<Voce> filtro(Voce::Genere genere, char lettera = 0) const;
    void svuoto() { voci_.clear(); }

    // Called with the text of every entry as it is added (the program's log file).
    void impostoUscita(std::function<void(const QString&)> uscita) { uscita_ = std::move(uscita); }

private:
    QList<Voce> voci_;
    std::function<void(const QString&)> uscita_;
};

// Bytes with control characters spelled out: <STX>, <ETX>, <hh>.
QString Leggibile(const QByteArray& dati);

}  // namespace ecusim
