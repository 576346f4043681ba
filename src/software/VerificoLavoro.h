#pragma once
// The check of a whole work file before anything of it is sent: every line
// 138 characters and CR LF; every line but the last a record line (count
// 43, address, 64 data bytes, a matching checksum) at a rising address,
// none past 0xFFFF, and none over the one before it but a last one that
// ends at 0xFFFF; the last line the end line. The records that a download sends are the ones
// this check returned, so a work file changed afterwards cannot reach the ECU.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// The raw records (66 bytes each) of a good work file; nothing when the
// file is damaged.
std::optional<QList<QByteArray>> VerificoLavoro(QByteArrayView lavoro);

// The same for the work file on disk; nothing when it cannot be read.
std::optional<QList<QByteArray>> LeggoLavoro(const QString& fileLavoro);
