/*
 * Runs one overwrite question as a modal card dialog and turns the way it ended into a Risposta,
 * whose code, file name and fields are filled only when the dialog was accepted.
 */
#include "ChiedoSovrascrittura.h"

#include <AltroF.h>

#include <Applicazione.h>
#include <Avvisi.h>

#include <QPointer>

salvataggio::Risposta ChiedoSovrascrittura(Applicazione& app, const salvataggio::Domanda& domanda,
                                          QWidget* finestra)
{
    // Set before the dialog opens, because the same field is read back as the answer's code once
    // it is accepted.
    app.RispostaMessaggio = 7;
    platform::Clessidra(false);
    // Over the main window: the restore's own window is disabled meanwhile.
    QWidget* genitore = finestra ? finestra->parentWidget() : nullptr;
    // The dialog can be destroyed while exec() runs, for instance with its parent; the pointer
    // then reads null, which counts as interrupted and makes the later delete harmless.
    QPointer<archivio::AltroF> dialogo = new archivio::AltroF(app, domanda.Scheda, domanda.Locale, domanda.Tabella,
                                                              domanda.Cartella, domanda.Estensione, genitore);
    archivio::PreparoDomanda(*dialogo, app, salvataggio::PassataDi(domanda.Archivio).Domanda);
    app.Aperte.AproSopra(dialogo, finestra);
    const int esito = dialogo->exec();
    salvataggio::Risposta r;
    // Only its buttons accept the dialog.
    r.Interrotta = !dialogo || esito != QDialog::Accepted;
    if (!r.Interrotta) {
        r.Codice = app.RispostaMessaggio;
        r.NomeFile = dialogo->NomeFileArchivio;
        r.Campi = dialogo->Campi;
    }
    delete dialogo.data();
    platform::Clessidra(true);
    return r;
}
