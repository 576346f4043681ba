/*
 * Draws the logo and places it on the toolbar by hand. CreoLogo nests a picture label in a grey
 * box and puts the box at a fixed offset; LogoADestra shifts it later, using the toolbar's current
 * width. As no layout moves the box, LogoADestra has to run again after a change of width for the
 * box to stay at the right end.
 */
#include "LogoBarra.h"

#include <Grafica.h>

#include <QLabel>
#include <QPainter>
#include <QToolBar>

namespace {

// The picture: the program's name on the grey of its box.
QPixmap DisegnoLogo(QSize dimensione)
{
    QPixmap pm(dimensione);
    pm.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The 2-pixel pen is centred on the path, so the inset keeps the stroke inside the picture: at
    // width 82 the path runs from 1 to 80 and the stroke from 0 to 81.
    const QRect bordo = pm.rect().adjusted(1, 1, -2, -2);
    p.setPen(QPen(QColor(0xB0, 0, 0), 2));
    p.drawRoundedRect(bordo, 6, 6);
    QFont f;
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(qMax(8, dimensione.height() * 11 / 20));
    p.setFont(f);
    p.setPen(QColor(0xB0, 0, 0));
    p.drawText(bordo, Qt::AlignCenter, QStringLiteral("VORK"));
    return pm;
}

}  // namespace

QLabel* CreoLogo(QToolBar* barra)
{
    // A plain child of the toolbar, not one of its items: the toolbar's own
    // layout leaves it where it is put.
    auto* logo = new QLabel(barra);
    logo->setObjectName(QStringLiteral("Logo"));
    logo->setFixedSize(platform::TwipsX(1335, *barra), platform::TwipsY(615, *barra));
    logo->setAutoFillBackground(true);
    QPalette grigio = logo->palette();
    grigio.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    logo->setPalette(grigio);
    logo->move(platform::TwipsX(10560, *barra), 1);
    auto* immagine = new QLabel(logo);
    immagine->setObjectName(QStringLiteral("LogoV"));
    immagine->setGeometry(0, 0, platform::TwipsX(1230, *barra), platform::TwipsY(600, *barra));
    immagine->setScaledContents(true);
    immagine->setPixmap(DisegnoLogo(immagine->size()));
    // The toolbar's layout does not count the logo, so its height plus a pixel above and below is
    // reserved here.
    barra->setMinimumHeight(logo->height() + 2);
    return logo;
}

void LogoADestra(QLabel* logo)
{
    if (const QWidget* barra = logo ? logo->parentWidget() : nullptr)
        logo->move(barra->width() - logo->width(), logo->y());
}
