#pragma once
// A message about a file the system refused: the program's message, then,
// on a line of its own, the file and why.
#include <QString>

struct TestoFile {
    QString Messaggio;
    QString File;    // as the user reads it (native separators); empty when none is named
    QString Motivo;  // empty when nothing is known

    TestoFile() = default;
    // A message that names no file.
    TestoFile(const QString& messaggio) : Messaggio(messaggio) {}
    TestoFile(const char* messaggio) : Messaggio(QString::fromUtf8(messaggio)) {}
    TestoFile(const QString& messaggio, const QString& file, const QString& motivo)
        : Messaggio(messaggio), File(file), Motivo(motivo)
    {
    }

    bool operator==(const TestoFile&) const = default;

    // "file: reason", or whichever of the two there is.
    QString Riga() const;
    // The message and, when there is one, that line under it: the whole
    // text, as a log or a box that sizes itself to its text takes it.
    QString Intero() const;
};
