#pragma once
// Faults the simulator can inject, each switched on and off at run time.
//
// Reply faults act on the ECU's replies (to "L", "I", "R", "W", to the
// download's "PI" and records): no reply, a reply that is not "ok", a short
// reply, a garbled reply, a late reply (after the PC's 5 s time-out). "Not
// ok" is the ECU refusing: the write, the record or the download is not
// done. The others are replies lost or damaged on the line: the ECU did the
// work. A reply
// fault can wait for `dopo` requests before it acts, and act on `quante`
// requests only (-1: until switched off). When several act on the same
// request, the first of no reply, late, not ok, short, garbled, wrong letter
// wins.
//
// The other faults are states: garbage sent before every frame, the live
// stream stopped, the line closed.
#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace ecusim {

enum class Guasto {
    NessunaRisposta,
    NonOk,
    Corta,
    Alterata,
    Tardiva,
    LetteraSbagliata,
    Sporco,
    FlussoFermo,
    LineaChiusa,
};
constexpr int NumeroGuasti = 9;

// "no-reply", "not-ok", "short", "garbled", "late", "wrong-letter", "garbage", "stream-stop",
// "line-close".
std::optional<Guasto> GuastoDaNome(const QString& nome);
QString NomeGuasto(Guasto g);
bool GuastoDiRisposta(Guasto g);

class Guasti {
public:
    void Imposto(Guasto g, bool attivo, int dopo = 0, int quante = -1);
    bool Attivo(Guasto g) const { return stato_[size_t(g)].attivo; }
    void Spengo();

    // Called once per request that would be answered: the reply fault that
    // acts on it, if any. Advances the counters.
    std::optional<Guasto> PerRisposta();

    // The faults on, as "name" or "name (after N, M times)".
    QString Descrizione() const;

private:
    struct Interruttore {
        bool attivo = false;
        int dopo = 0;
        int quante = -1;
    };
    std::array<Interruttore, NumeroGuasti> stato_{};
};

// The body of a reply (its letter and what follows) as the fault makes it:
// not "ok": the letter and "ko" ("pe1" for the download); short: the part
// after the letter cut to half its length; garbled: every other character
// after the letter replaced by "?".
QByteArray Altero(Guasto g, const QByteArray& corpo);

// The n-th piece of garbage sent between frames: stray bytes, line ends, a
// lone ETX, a lone STX without its ETX, bytes above 0x7F.
QByteArray Sporco(int n);

}  // namespace ecusim
