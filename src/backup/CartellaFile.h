#pragma once
// One model's folder of an archive or of a backup set, read once per pass:
// its entries, which of them are regular files (a link or a folder in a
// file's place is not), and the hidden temporary copies that an interrupted
// run left in it removed. A name is found as the system finds a file: the
// entry of that very name, else one that differs from it only in case. A
// pass over thousands of cards asks this instead of the file system for
// every card.
#include <QHash>
#include <QString>
#include <QStringList>

namespace salvataggio {

class CartellaFile {
public:
    // Reads `percorso` (which need not exist). With `pulisco` the stale
    // temporary copies of this program's file copies are removed from it.
    CartellaFile(const QString& percorso, bool pulisco);

    const QString& Percorso() const { return percorso_; }
    // Whether the folder could be read (it exists and is a folder).
    bool Letta() const { return letta_; }

    // The name of the entry that `nome` finds, as it stands on disk; `nome`
    // as written when none does.
    QString Nome(const QString& nome) const;
    // Its path.
    QString Voce(const QString& nome) const { return percorso_ + u'/' + Nome(nome); }
    // Whether the entry that `nome` finds is a regular file.
    bool Regolare(const QString& nome) const;
    // Whether an entry is named exactly `nome`.
    bool Esatta(const QString& nome) const { return esatte_.contains(nome); }
    // The name under which a copy of the file `nome` of the folder
    // `origine` goes into this folder: the entry of that very name; else one
    // that differs only in case, unless `origine` holds a file of that other
    // name too (the entry is then that file's copy, not this one's); else
    // `nome` as written.
    QString NomeCopia(const QString& nome, const CartellaFile& origine) const;
    // Notes a regular file written by the pass under `nome`.
    void Aggiungo(const QString& nome);
    // The regular files that `nome` may find, in any case, as they stand on
    // disk.
    QStringList FileDelNome(const QString& nome) const;
    // Notes that the entry `nome` (spelled as on disk) was removed.
    void Tolgo(const QString& nome);

private:
    QString percorso_;
    bool letta_ = false;
    QHash<QString, bool> esatte_;     // each entry by its name: whether it is a regular file
    QHash<QString, QString> piegate_; // the case-folded name: the first entry listed under it
};

}  // namespace salvataggio
