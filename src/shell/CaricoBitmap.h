#pragma once
// Puts pictures of the picture table (Immagini.h) on controls.
class QAbstractButton;
class QWidget;

// Puts picture `numero` (language offset included) on the control: the face
// of a button (its disabled face is kept), the picture of a label. A number
// without a picture, or a control that shows none, leaves the control as it
// was.
void CaricoBitmap(int numero, QWidget* controllo);

// Puts a pair of faces on a graphical button as every window does: first the
// disabled face, which becomes the button's disabled picture, then the
// normal face, which becomes its picture and its pressed picture. A face the
// table lacks leaves in its place the picture the button had.
void CaricoFacce(QAbstractButton* tasto, int normale, int disabilitata);
