#pragma once
// Key-by-key access to INI files with the semantics the settings files were
// written for: section and key names match without regard to case, a missing
// key or file gives the caller's default, every other line of the file stays
// as it was, and a write creates the file and the section when missing.
// QSettings is not used: it rewrites whole files, changes case and gives
// commas and quotes a meaning of their own.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace platform {

struct ErroreSistema;

// Longest value a read returns (a buffer of 255 characters with its terminator).
constexpr int LunghezzaMassimaValore = 254;

// Largest file read as settings. Anything that is not a regular file of at
// most this size (a FIFO, a device, a folder, a file of megabytes) reads as
// an unreadable file, never blocking nor filling memory, and is not
// replaced by a write.
constexpr qint64 DimensioneMassimaFile = 1024 * 1024;

// The whole content of the file at `path` when it is a settings file at all:
// a regular file of at most DimensioneMassimaFile bytes. Anything else (a
// missing file, a FIFO, a device, a folder, a file of megabytes) gives
// nullopt at once, as a missing file.
std::optional<QByteArray> LeggoFileImpostazioni(const QString& path);

// The value of `key` in `section` of the INI file at `path`; `defaultValue`
// when the file, the section or the key is missing. Blanks around the value
// are dropped, and one pair of matching quotes around it is removed.
QString profileString(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue);

// Writes `key`=`value` into `section`, replacing the key's line when present.
// The file is replaced atomically; false when it could not be written, and
// *errore then says why.
bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value, ErroreSistema* errore = nullptr);

// One INI file held in memory, read and written key by key by the same rules,
// for a caller that reads or writes many keys: the file is read and its
// lines taken apart once, a key is found without going through the file
// again, and the keys written reach the disk together in one atomic
// replacement, the same bytes as one writeProfileString a key would leave.
class FileProfilo {
public:
    // A missing or unreadable file, or one that is no settings file, reads as an empty one.
    explicit FileProfilo(const QString& path);
    QString Leggo(const QString& section, const QString& key, const QString& defaultValue) const;
    void Scrivo(const QString& section, const QString& key, const QString& value);
    // Replaces the file at `path`; false, the old file kept and *errore
    // saying why, on failure (also when what stands there is no settings file).
    bool Salvo(const QString& path, ErroreSistema* errore = nullptr) const;

private:
    // A line of the file and what it is.
    struct Riga {
        QByteArray testo;
        QString sezione;  // the name of a section header, else null
        bool chiave = false;  // a "key = value" line
        QString nome;     // its key, trimmed
    };
    static Riga Analizzo(QByteArray testo);

    QList<Riga> righe_;
    bool crlf_ = true;
    // The first key line for each section and key, case folded; built at the
    // first read after a change.
    mutable QHash<QPair<QString, QString>, qsizetype> indice_;
    mutable bool indiceValido_ = false;
};

}  // namespace platform
