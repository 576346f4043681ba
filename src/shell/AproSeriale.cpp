/*
 * Builds the port's settings text from the configuration, then closes, configures and reopens the
 * port with it. A failed step ends the attempt, and the caller of AproSeriale gets -1 after the
 * user has been told.
 */
#include "AproSeriale.h"

#include "Applicazione.h"

#include <Avvisi.h>
#include <Numeri.h>
#include <PortaComm.h>

QString TestoImpostazioni(const Applicazione& app)
{
    const QString parita = app.Config.Parita.trimmed().toUpper();
    QString lettera;
    if (parita == u"NESSUNA")
        lettera = QStringLiteral("N,");
    else if (parita == u"PARI")
        lettera = QStringLiteral("E,");
    else if (parita == u"DISPARI")
        lettera = QStringLiteral("O,");
    return app.Config.BaudRate.trimmed() + u',' + lettera + QString::number(app.Config.BitDati) + u','
           + app.Config.BitStop.trimmed();
}

namespace {

bool configuro(Applicazione& app, platform::PortaComm& porta)
{
    if (porta.portOpen())
        porta.setPortOpen(false);
    // Drops the three-letter prefix, so "COM12" leaves "12".
    const QString numero = app.Config.Com.mid(3).trimmed();
    if (!platform::IsNumeric(numero))
        return false;
    const double n = platform::Val(numero);
    // Checked before rounding, so 0.6 is refused although it would round to 1.
    if (n < 1 || n > 255)
        return false;
    // The && order matters: the port is opened only once its number and settings have been
    // accepted.
    return porta.setCommPort(int(platform::ArrotondoPari(n))) && porta.setSettings(TestoImpostazioni(app))
           && porta.setPortOpen(true);
}

}  // namespace

int AproSeriale(Applicazione& app, platform::PortaComm& porta)
{
    if (configuro(app, porta))
        return 0;
    SegnaloErroreSeriale(app);
    if (porta.portOpen())
        porta.setPortOpen(false);
    return -1;
}

void SegnaloErroreSeriale(Applicazione& app)
{
    platform::Beep();
    app.TestoMsg = app.Testo(669);
    app.TitoloMsg = app.Testo(171);
    platform::MessaggioSistema(app.TestoMsg, app.TitoloMsg);
}
