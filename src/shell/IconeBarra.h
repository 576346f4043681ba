#pragma once
// Pictures of the toolbar buttons, by the button's key; both programs' toolbars
// draw from the same list.
#include <QIcon>

// The picture of the button with that key; a null icon for an unknown key.
QIcon IconaBarra(const char* key);
