#pragma once
// Small routines every window of both programs uses.
#include <QString>
#include <QStringList>

// Attributes of EsisteFile: plain files only, or folders (and files).
constexpr int AttributoFile = 0;
constexpr int AttributoCartella = 16;

// Whether an entry matches the path (its last part may hold "*" and "?"):
// with AttributoFile only files match, with AttributoCartella folders and
// files. Names match without regard to case. Any failure answers false.
bool EsisteFile(const QString& percorso, int attributo);

// The text without any "&".
QString TolgoEcommerciale(const QString& testo);

// Index of the first item equal to the text, both trimmed, without regard to
// case; -1 when none.
int CercoInLista(const QString& testo, const QStringList& voci);
