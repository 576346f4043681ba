/*
 * Returns two texts fixed at compile time, with defaults for a build that defines neither macro.
 */
#include "Edizione.h"

#ifndef VORK_EDITION_CODE
#define VORK_EDITION_CODE ""
#endif
#ifndef VORK_VERSION_TEXT
#define VORK_VERSION_TEXT "1.0.0"
#endif

namespace platform {

QString CodiceEdizione()
{
    return QStringLiteral(VORK_EDITION_CODE);
}

QString VersioneProgramma()
{
    return QStringLiteral(VORK_VERSION_TEXT);
}

}  // namespace platform
