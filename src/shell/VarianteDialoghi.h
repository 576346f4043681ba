#pragma once
// The serial-port, language and about dialogs serve both programs. What
// differs between Vork and Utilita_VORK is handed to them here: the string
// numbers of their own tables, the ports offered, which message box speaks,
// whether the port is reopened after a save, and whether the dialogs have a
// close box.
#include "TestoFile.h"

#include <QString>

class Applicazione;
class QWidget;

struct VarianteDialoghi {
    // ConfSer
    int EtichetteSeriale = 0;  // LabSer(0) to (4), five numbers from here
    int VociParita = 0;        // no parity, even, odd: three numbers from here
    int Porte = 0;             // the list offers COM1 to COM<Porte>
    int DomandaUscita = 0;     // save question on leaving with changes
    bool AproPorta = false;    // the port is reopened after a save

    // SceltaLingua
    int VociLingua = 0;        // Lingua(0) to (3), four numbers from here
    int AvvisoLingua = 0;      // the program ends and must be started again

    // Infor
    int InforCaption = 0;      // caption: this string, a blank, InforTitolo
    int InforTitolo = 0;       // lblTitle
    int InforVersione = 0;     // lblVersion: this string, then Versione
    QString Versione;
    QString Ditta;             // company name of the version information

    // A settings file that could not be written, and the title of that message.
    int ErroreScrittura = 0;
    int MotiviErrore = 0;      // six reasons of a failed write from here (see MotivoErrore)
    int TitoloErrore = 0;
    int TitoloAvviso = 0;      // title of the questions and notices

    // The messages go to the system message box instead of the program's own.
    bool MessaggiDiSistema = false;
    // The serial and language dialogs show a close box.
    bool BoxChiusura = false;
};

// The variant of the main program.
VarianteDialoghi VarianteVork();

// A message of a dialog through the box its program uses: `stile` chooses
// the buttons (low four bits) and the icon (next four); the answer is 1 OK,
// 6 Yes or 7 No, also left in app.RispostaMessaggio. The program's own box
// is centred over `chiamante`'s main window; the system's box, which grows
// to its text, takes the text whole.
int MessaggioDialogo(Applicazione& app, const VarianteDialoghi& variante, QWidget* chiamante,
                     const TestoFile& testo, int stile, const QString& titolo);

// Window frame of the serial and language dialogs: no minimise or maximise
// button, and a close box only where the variant has one.
void CorniceDialogo(QWidget* finestra, const VarianteDialoghi& variante);
