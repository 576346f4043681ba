#pragma once
#include <QString>

// The text without any CR or LF, every other character kept in its order.
QString TolgoAcapo(const QString& testo);
