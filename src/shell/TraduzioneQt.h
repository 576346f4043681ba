#pragma once
// Qt's own texts (the file and print dialogs, the standard buttons, the
// context menus of text boxes) in the program's language, from the
// translations of Qt installed beside Qt.

// Takes Qt's translation for `lingua` (1 Italian, 2 French, 3 Spanish,
// 4 English) in place of the one taken before, and makes that language's
// locale Qt's default. False when the language has no translation
// installed: Qt's texts then stay in English.
bool CaricoTraduzioneQt(int lingua);
