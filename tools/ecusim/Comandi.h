#pragma once
// The simulator program's command interface: one command a line on standard
// input, the answer on standard output. The commands are listed in the
// README and by "help".
#include <QString>

namespace ecusim {

class Centralina;

class Comandi {
public:
    explicit Comandi(Centralina& centralina) : c_(centralina) {}

    // Runs one command line; the text to show. `esci` becomes true on "quit".
    QString Eseguo(const QString& riga, bool* esci);

    static QString Aiuto();

private:
    QString guasto(const QStringList& parole);
    QString memoria(const QStringList& parole);

    Centralina& c_;
};

}  // namespace ecusim
