/*
 * Builds the about box for either program from a VarianteDialoghi, which supplies the keys given
 * to app.Testo and the Versione and Ditta strings. The short constructor delegates to the full one
 * with VarianteVork(). The widgets are children of the dialog, which deletes them, and both the OK
 * button and Escape end in accept. TestoVersione stands apart and works on its argument alone.
 */
#include "Infor.h"

#include "AnteprimaTasti.h"
#include "Applicazione.h"
#include "Finestre.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

// Parts that are missing or not numeric count as 0, and parts after the second are dropped:
// "2.13.4" gives "2.13" and "3" gives "3.00". Two digits is a minimum width, so a minor number of
// 120 stays whole.
QString TestoVersione(const QString& versione)
{
    const QStringList parti = versione.split(u'.');
    const int maggiore = parti.value(0).toInt();
    const int minore = parti.value(1).toInt();
    return QStringLiteral("%1.%2").arg(maggiore).arg(minore, 2, 10, QLatin1Char('0'));
}

Infor::Infor(const Applicazione& app, QWidget* genitore) : Infor(app, VarianteVork(), genitore)
{
}

Infor::Infor(const Applicazione& app, const VarianteDialoghi& variante, QWidget* genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("Infor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                   | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(app.Testo(variante.InforCaption).trimmed() + u' ' + app.Testo(variante.InforTitolo).trimmed());

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    QIcon icona = QApplication::windowIcon();
    // Without an application icon the label would stay empty, so the style's computer icon takes
    // its place.
    if (icona.isNull())
        icona = style()->standardIcon(QStyle::SP_ComputerIcon);
    picIcon->setPixmap(icona.pixmap(32, 32));
    picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblTitle = new QLabel(app.Testo(variante.InforTitolo), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 12pt;"));
    lblVersion = new QLabel(app.Testo(variante.InforVersione) + variante.Versione, this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    // Neither program's version information has a file description.
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    lblDisclaimer = new QLabel(variante.Ditta, this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblDisclaimer->setWordWrap(true);
    // Plain text keeps Qt from guessing rich text, so a caption that holds a tag shows it
    // literally.
    for (QLabel* l : {lblTitle, lblVersion, lblDescription, lblDisclaimer})
        l->setTextFormat(Qt::PlainText);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(picIcon, 0, 0, 3, 1);
    griglia->addWidget(lblTitle, 0, 1);
    griglia->addWidget(lblVersion, 1, 1);
    griglia->addWidget(lblDescription, 2, 1);
    // The empty row 3 takes the spare height, which holds the line and the bottom row against the
    // lower edge.
    griglia->setRowStretch(3, 1);
    griglia->addWidget(Line1, 4, 0, 1, 2);
    auto* fondo = new QHBoxLayout;
    fondo->addWidget(lblDisclaimer, 1);
    fondo->addWidget(cmdOK);
    griglia->addLayout(fondo, 5, 0, 1, 2);
    griglia->setColumnStretch(1, 1);

    // Enter and Esc both answer OK.
    new AnteprimaTasti(this, [this](QKeyEvent* t) {
        // QDialog alone would answer Escape with reject; clicking cmdOK gives the same Accepted
        // result as Enter.
        if (TastoSemplice(t, Qt::Key_Escape)) {
            cmdOK->click();
            return true;
        }
        return false;
    });
    DimensionoCentrato(this, 5730, 3555);
}
