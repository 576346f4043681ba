#pragma once
// The settings and shared values of a running program: its folder, the
// language, the computer type, the edition, the serial settings and the
// message-box exchange. Qt Core only, so that the link can use it; the
// program's application object adds what concerns its windows.
#include <QString>
#include <cstdint>

struct ConfigSeriale {
    QString Com;       // fixed width, 5 characters ("COM10")
    QString BaudRate;  // 5 characters
    QString Parita;    // 7 characters
    std::int16_t BitDati = 8;
    QString BitStop;
};

class ContestoProgramma {
public:
    QString DirProgramma;
    int LinguaCorrente = 4;  // 1 Italian, 2 French, 3 Spanish, 4 English
    int TipoComputer = 1;    // 0 slow PC, 1 fast PC

    // Edition of the build; at most one flag is set.
    QString CodiceEdizione;
    bool VersioneKepa = false;
    bool VersioneRZT = false;
    bool VersioneOEM = false;

    int PaginaCorrente = 0;
    bool ChiusuraInCorso = false;

    ConfigSeriale Config;

    // Text, title and answer of the message box (1 OK, 2 Cancel, 3 Abort,
    // 4 Retry, 5 Ignore, 6 Yes, 7 No).
    QString TestoMsg;
    QString TitoloMsg;
    int RispostaMessaggio = 0;

    // Text of string `base` in the current language.
    QString Testo(int base) const;
    // Path of a file of the program folder, found without regard to case.
    QString Percorso(const QString& nome) const;
    // The edition code the menus compare with "VQ".
    bool VersioneVQ() const;
};

// Sets the three edition flags from the edition code (upper-cased, trimmed).
void ImpostoEdizione(ContestoProgramma& app, const QString& codice);
