#pragma once
// The user's recording file: single-byte text, lines ended by CR LF, 33
// cells separated by ";" and never trimmed. Two header lines (channel names,
// then units) are written when the file does not exist yet; then one line
// per sample: its number right-aligned in 8 characters and, for each of the
// 16 channels, its physical and its ECU text as held.
//
// Samples that could not be written are kept and go out, in order, with the
// next batch, so a recording survives a full disk or a locked file as long
// as it runs; the owner drops them only when the recording ends.
#include <QByteArray>
#include <QString>

#include <array>

struct CampioneDati;
namespace platform {
struct ErroreSistema;
}
struct DescrCanale;

// The two header lines.
QByteArray IntestazioneFileDati(const std::array<DescrCanale, 17>& canali);
// The line of one sample.
QByteArray RigaFileDati(const CampioneDati& campione);

class ScritturaDati {
public:
    // Writes the header when the file is missing, then the kept lines and
    // the lines of `quanti` samples, with one open and close. On failure the
    // file is left as it was before the call, every line is kept for the
    // next call, *errore says why and the result is false.
    bool Scrivo(const QString& percorso, const std::array<DescrCanale, 17>& canali, const CampioneDati* campioni,
                int quanti, platform::ErroreSistema* errore);
    // Lines still waiting for the file.
    int RigheSospese() const { return righeSospese_; }
    // The recording ended: the waiting lines are given up.
    void Dimentico();

private:
    QByteArray sospese_;
    int righeSospese_ = 0;
};
