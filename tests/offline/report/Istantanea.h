/*
 * Builds a complete DatiReport by hand, so that report code can be tested without opening the
 * editor. Istantanea fills the fields, passing single values through Otto for the padding and
 * taking its tables from GrigliaProva. Many values are a letter for their group and the index they
 * are stored at, so a text found in a report points back to its source. The argument changes only
 * the type and the data that go with a type other than 0. Each call returns a new object, which a
 * test may alter freely.
 */
#pragma once
// A snapshot of the off-line editor with a recognisable text in every
// control: values right-aligned in 8 characters as the pages show them.
#include <DatiReport.h>

inline QString Otto(const QString& testo)
{
    // rightJustified pads but does not cut: "21" gets six blanks in front, and a text longer than
    // 8 characters passes whole.
    return testo.rightJustified(8);
}

inline GrigliaReport GrigliaProva(const QString& colonna0, const QString& colonna1, const QString& lettera, int righe)
{
    GrigliaReport g;
    g.Righe = righe;
    g.Colonne = 2;
    // The heading is row 0 and counts in righe, which must therefore be at least 1. With 9 rows, 8
    // carry data; row 3 with letter t holds 3000 and t3, both padded, unlike the heading.
    g.Celle.append({colonna0, colonna1});
    for (int r = 1; r < righe; ++r)
        g.Celle.append({Otto(QString::number(1000 * r)), Otto(lettera + QString::number(r))});
    return g;
}

inline DatiReport Istantanea(int tipoCentr = 0)
{
    DatiReport d;
    d.TipoCentr = tipoCentr;
    d.InfScheda = {"FIAT", "PUNTO 1.2", "2004", "188A4000", "AFTM", "RX-1", "MX-9", "Nuovo iniettore", "AB123CD"};
    d.SolaLettura.TPSTar = {Otto("21"), Otto("230"), "NORMALE"};
    d.SolaLettura.GiriTar = Otto("780");
    d.SolaLettura.LambdaTar = {Otto("10"), Otto("200"), "0-1V", "NORMALE"};
    d.SolaLettura.MotorinoTar = Otto("120");
    d.SolaLettura.DatiTar = {Otto("40"), Otto("200"), Otto("1500"), "NP", Otto("2"), "ANALOG.", "NORMALE"};
    d.SolaLettura.InfCentra = {"12345678", "0042", "ABCDEFGH-0123", "12.34.567   (AFTM)", "7"};
    // For type 0 these fields stay as DatiReport creates them.
    if (tipoCentr != 0)
        d.SolaLettura.DatiCentr = {"1", "2", "345", "AB", "6"};

    d.ScelgoMAP = {"Standard", 0};
    d.ValLam = {Otto("20"), Otto("180"), Otto("30"), Otto("4"), Otto("250")};
    d.LabTPS = {"20", "60", "100", "160", "230"};
    d.LabRPM = {"0", "1000", "2000", "3000", "4000"};
    for (int k = 0; k < 16; ++k) {
        d.TLamInf[k] = QStringLiteral("I%1").arg(k);
        d.TLamSup[k] = QStringLiteral("S%1").arg(k);
    }
    d.StepCut = {"Sempre a R.cut-off", 0};
    // This array is filled from index 1 and ValMin from 0, ValPC from 2. The number in the text is
    // the index itself, so a reader that is off by one shows the wrong text.
    for (int i = 1; i <= 5; ++i)
        d.ValCut[i] = Otto(QStringLiteral("C%1").arg(i));
    for (int i = 0; i < 5; ++i)
        d.ValMin[i] = Otto(QStringLiteral("M%1").arg(i));

    d.PCConf = {"Soglia T.P.S.", 0};
    d.PCFunz = {"Sonda Lambda", 0};
    for (int i = 2; i <= 5; ++i)
        d.ValPC[i] = Otto(QStringLiteral("P%1").arg(i));
    // Both tables have the same first column; only the letters t and s in the second reveal a
    // swap.
    d.GiriTPS = GrigliaProva("Giri", "T.P.S.", "t", 9);
    d.GiriSTEP = GrigliaProva("Giri", "STEP", "s", 9);
    d.Pomp = GrigliaProva("Giri", "Passi", "p", 6);
    d.ValPmp = {Otto("15"), Otto("3"), Otto("20")};
    d.TipoPomp = {"Positiva", 0};
    d.ValFG = {Otto("6500"), Otto("6000")};

    d.TipoAA = {"Completa", 2};
    for (int i = 1; i <= 10; ++i)
        d.ValAuto[i] = Otto(QStringLiteral("A%1").arg(i));
    d.ValFreq = {Otto("Q0"), Otto("Q1"), Otto("Q2")};
    d.ValStechio = {Otto("N0"), Otto("N1"), Otto("N2")};

    d.ValCom = {Otto("K0"), Otto("K1"), Otto("K2"), Otto("K3"), Otto("K4")};
    d.TipoTPS = {"Analogico", 0};
    d.Adatta = {"NO", 0};
    d.ConfR = {"NP", 0};
    d.ValEMU[1] = Otto("E1");
    for (int i = 0; i < 7; ++i)
        d.ValSerb[i] = Otto(QStringLiteral("L%1").arg(i));
    d.FattGiri = {"x 1", 0};
    d.ValRCO = Otto("R0");
    d.ValInibiz = {Otto("H0"), Otto("H1")};
    return d;
}
