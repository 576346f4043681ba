#pragma once
// The about box: program title and version.
#include "VarianteDialoghi.h"

#include <QDialog>

class Applicazione;
class QFrame;
class QLabel;
class QPushButton;

class Infor : public QDialog {
    Q_OBJECT
public:
    // The main program's about box.
    Infor(const Applicazione& app, QWidget* genitore);
    Infor(const Applicazione& app, const VarianteDialoghi& variante, QWidget* genitore);

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
    QFrame* Line1;
    QPushButton* cmdOK;
};

// "major.minor" with the minor number in two digits: 1.5 gives "1.05".
QString TestoVersione(const QString& versione);
