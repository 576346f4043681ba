#pragma once
// The raw EEPROM view: the whole EEPROM cell by cell under the names of
// CONFEE.INI, from an image file opened here or read from the ECU; saves the
// image under another name and opens the EEPROM label editor.
#include "VistaMemoria.h"

class LeggoEEPROM : public VistaMemoria {
    Q_OBJECT
public:
    LeggoEEPROM(Applicazione& app, Collegamento& link, StatoMemoria& stato, bool portaAperta, QWidget* genitore);

    QString FileValori() const override;
    void FineLettura(const QByteArray& righe) override;

    // The File menu.
    void Apri_Click();
    void SalvaConNome_Click();
    void Etichette_Click();
    // Names and widths from the label file, values blank (VisualizzoInfEE).
    void VisualizzoInfEE(const QString& file);

    // The file dialogs; replaced by tests. An empty answer is a cancel.
    std::function<QString()> ChiedoFileDaAprire;
    std::function<QString()> ChiedoFileDaSalvare;

private:
    void Titolo();
};
