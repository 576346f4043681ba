#pragma once
// The logo box of both programs' toolbars: a borderless grey box of
// 1335 x 615 twips, 10560 twips from the toolbar's left edge, outside the row
// of buttons, holding the picture `LogoV` (1230 x 600 twips, stretched) at
// its top-left corner.
class QLabel;
class QToolBar;

// Builds the box inside `barra` and makes the toolbar tall enough for it.
QLabel* CreoLogo(QToolBar* barra);
// Moves the box to the right end of its toolbar.
void LogoADestra(QLabel* logo);
