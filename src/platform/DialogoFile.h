#pragma once
// Qt's file dialog in the program's language also where Qt's own catalogues
// and the default locale do not reach: the kind of a folder (a text Qt's
// translations lack), the sizes and the dates (which Qt writes in the
// system's locale), in the default locale the program's language has set.
class QFileDialog;

namespace platform {

void DialogoFileInLingua(QFileDialog& dialogo);

}  // namespace platform
