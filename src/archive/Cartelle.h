#pragma once
// The archive's folder tree: ARCHIVI/EEPROM/<make>/<model>/<FILE>.VRK for
// the images and ARCHIVI/DIR_DATI/<make>/<model>/<FILE>.DAT for the
// recordings, under the program folder; and the two folder routines.
#include <QString>

#include <optional>

namespace platform {
struct ErroreSistema;
}

namespace archivio {

enum class Genere { Immagine, Registrazione };

// Every missing folder of the path, the last one included (a trailing
// separator is allowed). True when the folder exists afterwards; false for
// an empty path or a folder that cannot be made (a file in its way), and
// then *errore names the level that failed and why.
bool CreoPercorso(const QString& percorso, platform::ErroreSistema* errore = nullptr);

// Removes the folder when it holds nothing; every error is passed over.
void CancelloDirVuota(const QString& percorso);

// ARCHIVI/EEPROM or ARCHIVI/DIR_DATI of the base folder (the program folder
// or a backup set), each level found without regard to case.
QString CartellaGenere(const QString& base, Genere genere);
// ".VRK" or ".DAT".
QString Estensione(Genere genere);

// The model folder of a card and the path of its file, built through the
// path helper: empty when make, model or FILE cannot be a name.
std::optional<QString> CartellaScheda(const QString& base, Genere genere, const QString& marca,
                                      const QString& modello);
// The model folder under a genre folder already found (CartellaGenere), for
// a caller that places many cards of one base.
std::optional<QString> CartellaModello(const QString& cartellaGenere, const QString& marca, const QString& modello);
std::optional<QString> FileScheda(const QString& base, Genere genere, const QString& marca, const QString& modello,
                                  const QString& file);

}  // namespace archivio
