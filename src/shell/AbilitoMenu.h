#pragma once
// Enabling of the main window's menus, toolbar and live window by
// connection state and image validity, and the recording rule for the two
// recording commands.
class MenuPrincipale;
class QWidget;

// `abilita`: the enabled state wanted; `forza`: the full treatment even
// when the image is not valid; `EEPROMValida`: the image read from the ECU is
// valid. Without `forza` or a valid image only the live window, EEPROM
// programming, EEPROM set-up, the software menu and Esci stay usable.
// `grafici` (the live window) may be null; `registrazioneAttiva`: a
// recording runs. Visibility is never changed; Esci is never touched.
void AbilitoMenu(MenuPrincipale& menu, QWidget* grafici, bool registrazioneAttiva, bool abilita,
                 bool forza, bool EEPROMValida);

// Apri_File and MenuDati(0) get `v` while no recording runs, Chiudi_File and
// MenuDati(1) while one runs; the other pair is disabled.
void RegolaRegistrazione(MenuPrincipale& menu, bool registrazioneAttiva, bool v);
