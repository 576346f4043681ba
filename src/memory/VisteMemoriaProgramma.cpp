/*
 * Asks for the access code and opens the EEPROM or RAM window, each modally. MostroVista does not
 * ask for the code itself, so the caller runs ChiedoAccesso first and goes on only when it returns
 * true. Both views share the one Stato, which outlasts each window.
 */
#include "VisteMemoriaProgramma.h"

#include "Accesso.h"
#include "LeggoEEPROM.h"
#include "LeggoRAM.h"
#include "PassWord.h"

#include <Applicazione.h>

#include <QPointer>

VisteMemoriaProgramma::VisteMemoriaProgramma(Applicazione& app, Collegamento& link, QWidget* genitore)
    : app_(app), link_(link), genitore_(genitore)
{
}

bool VisteMemoriaProgramma::ChiedoAccesso(Vista vista)
{
    QPointer<PassWord> finestra = new PassWord(app_, genitore_);
    const QString chiave = ChiaveAccesso(app_.Percorso(QStringLiteral("VORK.INI")),
                                         vista == EEPROM ? VistaProtetta::EEPROM : VistaProtetta::RAM);
    finestra->Verifica = [chiave](const QString& parola) { return CodiceValido(parola, chiave); };
    app_.Aperte.Apro(finestra);
    if (PrimaDiMostrare)
        PrimaDiMostrare(finestra);
    finestra->exec();
    // A window destroyed while it was open counts as a refusal.
    if (!finestra)
        return false;
    // The result is read before the window forgets the code and is deleted.
    const bool valido = finestra->result() == QDialog::Accepted && finestra->Valido();
    finestra->Dimentico();
    delete finestra.data();
    return valido;
}

void VisteMemoriaProgramma::MostroVista(Vista vista)
{
    // This is the port's state at opening; PortaApertaOra lets the view ask again later.
    const bool aperta = PortaAperta && PortaAperta();
    QPointer<VistaMemoria> finestra;
    if (vista == EEPROM)
        finestra = new LeggoEEPROM(app_, link_, Stato, aperta, genitore_);
    else
        finestra = new LeggoRAM(app_, link_, Stato, aperta, genitore_);
    finestra->PortaApertaOra = PortaAperta;
    app_.Aperte.Apro(finestra);
    if (PrimaDiMostrare)
        PrimaDiMostrare(finestra);
    finestra->exec();
    delete finestra.data();
}
