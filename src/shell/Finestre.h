#pragma once
// Small things every dialog of the main program does alike.
class QWidget;

// White background.
void SfondoBianco(QWidget* finestra);
// Size at least the design size of the whole window (twips), enough for the contents, fixed;
// the window centred on its screen.
void DimensionoCentrato(QWidget* finestra, int larghezzaTwips, int altezzaTwips);
// Dialog window without minimise and maximise buttons.
void SenzaRiduzione(QWidget* finestra);
