#pragma once
// A folder held open while a pass works under it. The files under it are
// reached from it, not walked from the root for each of thousands of files,
// and it stays the folder it was when opened, whatever is renamed meanwhile.
#include <QString>

namespace salvataggio {

// Where a file is: a path taken from an open folder (`Cartella`, or
// AT_FDCWD for the current folder).
struct Luogo {
    int Cartella;
    QString Percorso;
};

class CartellaAperta {
public:
    CartellaAperta() = default;
    ~CartellaAperta();
    CartellaAperta(const CartellaAperta&) = delete;
    CartellaAperta& operator=(const CartellaAperta&) = delete;

    // Opens `percorso`; false when it is not a folder that can be opened
    // (then every path is taken as it is written).
    bool Apro(const QString& percorso);
    bool Aperta() const { return fd_ >= 0; }

    // `percorso` from this folder when it is written under it, else from
    // the current folder as it is.
    Luogo Di(const QString& percorso) const;

private:
    int fd_ = -1;
    QString percorso_;
};

}  // namespace salvataggio
