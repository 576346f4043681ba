/*
 * Shows one line of Latin-1 text and repaints as little of it as it can. Imposto stores the new
 * text and marks a strip of the widget as dirty; paintEvent later fills that strip and draws the
 * text over it. Both measure or draw through the same GlifiRiga, built on first use and dropped
 * when the font changes.
 */
#include "TestoRicezione.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

TestoRicezione::TestoRicezione(QWidget* parent) : QWidget(parent)
{
    // Qt no longer erases the widget before a paint, so paintEvent must fill the dirty area
    // itself, even when the text is empty.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(true);
}

TestoRicezione::~TestoRicezione() = default;

QSize TestoRicezione::sizeHint() const
{
    return {100, fontMetrics().height()};
}

GlifiRiga& TestoRicezione::glifi()
{
    if (!glifi_)
        glifi_ = std::make_unique<GlifiRiga>(font());
    return *glifi_;
}

QPointF TestoRicezione::origine()
{
    return {0, (height() - glifi().Altezza()) / 2 + glifi().Ascendente()};
}

void TestoRicezione::Imposto(const QByteArray& testo)
{
    const QString nuovo = QString::fromLatin1(testo);
    if (nuovo == testo_)
        return;
    // From "ABCD" to "ABXD12" the scan stops at index 2: the strip starts at the width of "AB" and
    // ends at the wider text, so a shorter text also wipes the old tail.
    const auto primo = std::mismatch(testo_.cbegin(), testo_.cend(), nuovo.cbegin(), nuovo.cend());
    const qsizetype uguali = primo.first - testo_.cbegin();
    GlifiRiga& g = glifi();
    const double da = g.Larghezza(QStringView(nuovo).left(uguali));
    const double a = std::max(g.Larghezza(testo_), g.Larghezza(nuovo));
    testo_ = nuovo;
    // A glyph may reach a pixel beyond its advance on either side.
    const int sinistra = std::max(0, int(std::floor(da)) - 2);
    update(QRect(sinistra, 0, int(std::ceil(a)) + 2 - sinistra, height()));
}

void TestoRicezione::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::FontChange) {
        glifi_.reset();
        update();
    }
    QWidget::changeEvent(evento);
}

void TestoRicezione::paintEvent(QPaintEvent* evento)
{
    QPainter p(this);
    const QColor fondo = palette().color(backgroundRole());
    p.fillRect(evento->rect(), fondo);
    if (testo_.isEmpty())
        return;
    p.setPen(palette().color(foregroundRole()));
    glifi().DisegnoSuFondo(p, origine(), testo_, fondo, rect(), width());
}
