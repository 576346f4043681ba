#pragma once
// The two faces of a graphical button in the current language: the normal
// face (odd number, also the pressed face) and the disabled face (the next
// even number). The button shows the face alone, at the face's size.
#include <QString>

class QAbstractButton;
class QPushButton;
class QWidget;
class Applicazione;

void MettoFacce(const Applicazione& app, QAbstractButton* pulsante, int dispari);

// A graphical button of a window: its name, the key that presses it shown
// as its tooltip, its faces, a bold font, and no Enter default.
QPushButton* CreoTasto(const Applicazione& app, QWidget* finestra, const QString& nome, const QString& tasto,
                       int dispari);
