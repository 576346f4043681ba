#pragma once
// The edition code of this build, fixed at configure time (VORK_EDITION):
// empty, "KEPA", "RZT", "OEM" or "VQ". It stands where the version
// information's comment field stood, and is read only through this helper.
#include <QString>

namespace platform {

QString CodiceEdizione();
QString VersioneProgramma();  // "major.minor.patch"

}  // namespace platform
