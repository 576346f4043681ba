#pragma once
// The raw RAM view: the ECU's RAM from 0040H to 023FH cell by cell under the
// names of the label file for the connected ECU's family and kind, read from
// the ECU into FILERAM.DAT; opens the RAM label editor on either editable
// label file.
#include "VistaMemoria.h"

class LeggoRAM : public VistaMemoria {
    Q_OBJECT
public:
    LeggoRAM(Applicazione& app, Collegamento& link, StatoMemoria& stato, bool portaAperta, QWidget* genitore);

    QString FileValori() const override;
    void FineLettura(const QByteArray& righe) override;

    // Names and widths from the label file, values blank.
    void VisualizzoInfRAM(const QString& file);
    // The label submenu: 0 CONFRAM.INI, 1 CONFRAM_O.INI.
    void MenuL_Click(int indice);


private:
};
