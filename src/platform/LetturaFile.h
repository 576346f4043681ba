#pragma once
// Reading a small file whole so that a failure tells why: the system's
// error number of the call that failed, as the writes give it.
#include "ScritturaFile.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The bytes of the regular file `percorso`, at most `massimo` of them (all
// when `massimo` is negative). Nothing when it cannot be read, and *errore
// says why: ENOENT when there is no such file (a link that points nowhere
// included), EISDIR for a folder in its place, the system's error of the
// open or the read otherwise; ENXIO, as the system answers an open of a
// socket, for something else that is no file at all (a device, a pipe),
// which is not opened, as opening it may act on it or wait for ever.
std::optional<QByteArray> LeggoFile(const QString& percorso, qint64 massimo = -1, ErroreSistema* errore = nullptr);

}  // namespace platform
