#include "ScaricoSoftware.h"

#include "ConvertoS19.h"
#include "VerificoLavoro.h"

#include <Collegamento.h>
#include <ServiziSoftware.h>
#include <StatiComandi.h>
#include <Trame.h>

#include <Applicazione.h>
#include <Avvisi.h>

ScaricoSoftware::ScaricoSoftware(Applicazione& app, Collegamento& collegamento, FinestraProgFlash& finestra)
    : app_(app), c_(collegamento), finestra_(finestra)
{
}

bool ScaricoSoftware::InCorso() const
{
    return c_.StatoComandi == StatoAggiornamentoSW;
}

void ScaricoSoftware::Avvio(const QString& fileS19)
{
    // The replies of such an ECU are never handed on: it would wait for
    // records that never come.
    if (!c_.Servito()) {
        platform::Beep();
        finestra_.Segnalazione(app_.Testo(360));
        return;
    }
    c_.TimeOutDati.stop();
    finestra_.Abilito(false);
    finestra_.Segnalazione(app_.Testo(693));
    platform::Clessidra(true);
    NumeroRecordFlash = 0;
    record_.clear();

    const QString fileLavoro = app_.Percorso(QStringLiteral("SWS19.ULP"));
    std::optional<QList<QByteArray>> record;
    if (ConvertoS19(fileS19, fileLavoro) == S19Convertito)
        record = LeggoLavoro(fileLavoro);
    if (!record) {
        // The watchdog stays stopped: the next live frame starts it.
        finestra_.Segnalazione(app_.Testo(694));
        c_.InterrompoScambio();
        finestra_.Abilito(true);
        return;
    }
    record_ = std::move(*record);
    Collegamento::OpzioniInvio opzioni;
    opzioni.FineSeNonScritta = true;
    c_.AvvioScambio(StatoAggiornamentoSW, trame::Incornicio("PI"), &finestra_, opzioni);
}

void ScaricoSoftware::InvioRecordFlash(const QByteArray& trama)
{
    if (!InCorso())
        return;
    if (trama.at(3) != '0') {
        Fine(706, false);
        return;
    }
    c_.TimeOutComandi.stop();
    const int n = ++NumeroRecordFlash;
    if (n > record_.size()) {
        // The reply to the last record: every record was acknowledged.
        Fine(704, true);
        return;
    }
    finestra_.Segnalazione(app_.Testo(692) + QString::number(n) + QLatin1Char(')'));
    // A failed write ends the download at once through the time-out routine.
    c_.InvioGrezzo(record_.at(n - 1));
}

void ScaricoSoftware::Fine(int stringa, bool beep)
{
    c_.TimeOutComandi.stop();
    if (beep)
        platform::Beep();
    finestra_.Segnalazione(app_.Testo(stringa));
    c_.ConcludoScambio(false);
    finestra_.Abilito(true);
}
