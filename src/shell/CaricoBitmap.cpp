/*
 * Puts numbered pictures on buttons and labels. A button's icon is rebuilt whole at each change,
 * so the faces to keep are first read back from the old icon and then passed to the new one.
 */
#include "CaricoBitmap.h"

#include "Immagini.h"

#include <QAbstractButton>
#include <QIcon>
#include <QLabel>

namespace {

// The picture the button shows while enabled.
QPixmap facciaAttuale(const QAbstractButton* tasto)
{
    const QIcon icona = tasto->icon();
    if (icona.isNull())
        return {};
    return icona.pixmap(tasto->iconSize(), QIcon::Normal);
}

// A disabled face set explicitly, null when Qt would derive one.
QPixmap facciaDisabilitata(const QAbstractButton* tasto)
{
    // Without this test QIcon would return a greyed copy of the normal face, which would then be
    // stored as if it had been set.
    const QIcon icona = tasto->icon();
    if (icona.availableSizes(QIcon::Disabled).isEmpty())
        return {};
    return icona.pixmap(tasto->iconSize(), QIcon::Disabled);
}

void impostoFacce(QAbstractButton* tasto, const QPixmap& normale, const QPixmap& disabilitata)
{
    QIcon icona;
    if (!normale.isNull()) {
        icona.addPixmap(normale, QIcon::Normal);
        icona.addPixmap(normale, QIcon::Active);  // pressed or focused: the normal face
    }
    if (!disabilitata.isNull())
        icona.addPixmap(disabilitata, QIcon::Disabled);
    tasto->setIcon(icona);
    // The icon takes the picture's own size, so the face is not scaled down.
    if (!normale.isNull())
        tasto->setIconSize(normale.size());
}

}  // namespace

void CaricoBitmap(int numero, QWidget* controllo)
{
    if (!controllo)
        return;
    const QPixmap pm = Immagine(numero);
    if (pm.isNull())
        return;
    if (auto* tasto = qobject_cast<QAbstractButton*>(controllo))
        impostoFacce(tasto, pm, facciaDisabilitata(tasto));
    else if (auto* etichetta = qobject_cast<QLabel*>(controllo))
        etichetta->setPixmap(pm);
}

void CaricoFacce(QAbstractButton* tasto, int normale, int disabilitata)
{
    if (!tasto)
        return;
    // The disabled picture is loaded as the normal face and read back below, before the normal
    // picture replaces it. If the number has no picture, the read gives the face already there.
    CaricoBitmap(disabilitata, tasto);
    const QPixmap disabile = facciaAttuale(tasto);
    CaricoBitmap(normale, tasto);
    impostoFacce(tasto, facciaAttuale(tasto), disabile);
}
