#pragma once
// The start of either program up to its main window: the program folder,
// the settings, the language of Qt's own texts, and the one-copy rule.
#include <IstanzaUnica.h>

#include <QString>
#include <QStringList>

#include <memory>

class Applicazione;

// What differs between the two programs at start.
struct DatiAvvio {
    QStringList FileSpediti;  // data files shipped beside the program that a per-user folder receives
    QString NomeLock;         // the lock file's name in the program folder
    int TestoCartella = 0;    // the string that says the program folder cannot be written
    int PrimoMotivo = 0;      // the first of the six strings of the reasons of a failed write
};

// Sets DirProgramma (and makes it the current folder), reads the settings
// and puts Qt's own texts in the program's language. When another copy of
// the program runs in that folder, says so with string 102 and returns
// null: the program ends there. Otherwise removes the temporaries that
// killed saves left in the program folder and the archive, and returns the
// lock to hold while the program runs; when the program folder cannot be
// written, so that nothing the program writes would be kept, it first says
// so with the system's reason.
std::unique_ptr<platform::IstanzaUnica> PreparoAvvio(Applicazione& app, const DatiAvvio& dati);

// The same for a given executable folder and per-user data folder.
std::unique_ptr<platform::IstanzaUnica> PreparoAvvio(Applicazione& app, const DatiAvvio& dati,
                                                     const QString& cartellaEseguibile,
                                                     const QString& cartellaDati);
