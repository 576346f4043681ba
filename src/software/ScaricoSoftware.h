#pragma once
// The download of ECU software, without its window: the start (the gate for
// an ECU this edition may not serve, the conversion of the S-record file,
// the check of the whole work file, then STX "PI" ETX) and the answer to
// each reply of the ECU: "pe0" gets the next record as 66 raw bytes, and
// the reply after the last record ends the download. The records sent are
// the ones the check returned.
#include <QByteArray>
#include <QList>
#include <QString>

class Applicazione;
class Collegamento;
class FinestraProgFlash;

class ScaricoSoftware {
public:
    ScaricoSoftware(Applicazione& app, Collegamento& collegamento, FinestraProgFlash& finestra);

    // Starts the download of the S-record file `fileS19`; the window shows
    // why when it does not start.
    void Avvio(const QString& fileS19);
    // A reply "p" of the ECU, whole: STX "p" "e" d ETX, or STX "p" "e" ETX
    // (a refused record, as any d other than "0").
    void InvioRecordFlash(const QByteArray& trama);

    // Whether a download runs.
    bool InCorso() const;
    // Number of the record sent last; 0 at the start of each download.
    int NumeroRecordFlash = 0;

private:
    void Fine(int stringa, bool beep);

    Applicazione& app_;
    Collegamento& c_;
    FinestraProgFlash& finestra_;
    QList<QByteArray> record_;
};
