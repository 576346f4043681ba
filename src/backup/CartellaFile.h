#pragma once
// One model's folder of an archive or of a backup set, read once per pass:
// its entries found without regard to case, which of them are regular files
// (a link or a folder in a file's place is not), and the hidden temporary
// copies that an interrupted run left in it removed. A pass over thousands
// of cards asks this instead of the file system for every card.
#include <QHash>
#include <QString>

namespace salvataggio {

class CartellaFile {
public:
    // Reads `percorso` (which need not exist). With `pulisco` the stale
    // temporary copies of this program's file copies are removed from it.
    CartellaFile(const QString& percorso, bool pulisco);

    const QString& Percorso() const { return percorso_; }
    // Whether the folder could be read (it exists and is a folder).
    bool Letta() const { return letta_; }

    // The path of the entry `nome`, as it stands on disk when an entry
    // matches without regard to case, else as written.
    QString Voce(const QString& nome) const;
    // Whether `nome` (without regard to case) is a regular file.
    bool Regolare(const QString& nome) const;
    // Notes a regular file written by the pass under `nome`.
    void Aggiungo(const QString& nome);

private:
    struct Voce_ {
        QString Nome;
        bool Regolare = false;
    };
    QString percorso_;
    bool letta_ = false;
    QHash<QString, Voce_> voci_;  // by the case-folded name
};

}  // namespace salvataggio
