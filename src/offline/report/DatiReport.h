#pragma once
// What the tuning report prints, taken from the off-line editor at the click
// of its print command: every text as its control shows it then (unsaved
// edits included), the image's ECU kind, the edition and the language. The
// report reads nothing else, so printing changes nothing in the window.
#include <SolaLetturaOff.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// A drop-down list: the text of its chosen item and the item's index; an
// empty text and index -1 when none is chosen.
struct ComboReport {
    QString Testo;
    int Indice = -1;
};

// A grid's cells by row and column, its header row included.
struct GrigliaReport {
    int Righe = 0;
    int Colonne = 0;
    QList<QStringList> Celle;  // Celle[riga][colonna]

    QString Cella(int riga, int colonna) const { return Celle.value(riga).value(colonna); }
};

struct DatiReport {
    int Lingua = 1;  // 1 Italian, 2 French, 3 Spanish, 4 English
    bool VersioneRZT = false;
    bool VersioneOEM = false;
    int TipoCentr = 0;  // 0 AFTM, 1 D_OEM, 2 OEM

    // Vehicle card: make, model, year, engine code, ECU type, reducer, mixer,
    // notes, plate.
    std::array<QString, 9> InfScheda;
    // The labels of the first acquisition, manual calibration and
    // identification tabs.
    VistaSolaLettura SolaLettura;

    // Lambda, cut-off, idle.
    ComboReport ScelgoMAP;
    std::array<QString, 5> ValLam;
    std::array<QString, 5> LabTPS;
    std::array<QString, 5> LabRPM;
    std::array<QString, 16> TLamInf;
    std::array<QString, 16> TLamSup;
    ComboReport StepCut;
    std::array<QString, 6> ValCut;  // 1 to 5 printed
    std::array<QString, 5> ValMin;

    // Full load, pump, over-rev.
    ComboReport PCConf;
    ComboReport PCFunz;
    std::array<QString, 6> ValPC;  // 2 to 5 printed
    GrigliaReport GiriTPS;
    GrigliaReport GiriSTEP;
    std::array<QString, 3> ValPmp;
    ComboReport TipoPomp;
    GrigliaReport Pomp;
    std::array<QString, 2> ValFG;

    // Self-adaptivity, control frequency, stoichiometry.
    ComboReport TipoAA;
    std::array<QString, 11> ValAuto;  // 1 to 10 printed
    std::array<QString, 3> ValFreq;
    std::array<QString, 3> ValStechio;

    // Switch-over, TPS, lambda emulation, tank, rpm factor, cut-off return,
    // full-load inhibition.
    std::array<QString, 5> ValCom;
    ComboReport TipoTPS;
    ComboReport Adatta;
    ComboReport ConfR;
    std::array<QString, 2> ValEMU;  // 1 printed
    std::array<QString, 7> ValSerb;
    ComboReport FattGiri;
    QString ValRCO;
    std::array<QString, 2> ValInibiz;
};
