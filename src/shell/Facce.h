#pragma once
// The two faces of a graphical button in the current language: the normal
// face (odd number, also the pressed face) and the disabled face (the next
// even number). The button shows the face alone, at the face's size.
class QAbstractButton;
class Applicazione;

void MettoFacce(const Applicazione& app, QAbstractButton* pulsante, int dispari);
