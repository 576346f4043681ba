#pragma once
#include <QString>
// Applies the serial settings to the port and opens it.
class Applicazione;
namespace platform {
class PortaComm;
}

// The settings text for the port ("38400,N,8,1"); a parity word outside
// NESSUNA, PARI, DISPARI leaves the parity field out, which the port refuses.
QString TestoImpostazioni(const Applicazione& app);

// 0 when the port is open with the settings of app.Config; -1 when it could
// not be configured or opened: then the user has been told (string 669) and
// the port is closed.
int AproSeriale(Applicazione& app, platform::PortaComm& porta);

// Tells the user that the serial port failed: a beep and string 669 in the
// system message box. Also what a line that hung up under the open port says.
void SegnaloErroreSeriale(Applicazione& app);
