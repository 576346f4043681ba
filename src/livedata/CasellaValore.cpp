/*
 * Paints a bordered value box with centred green text. The glyph set is built from the current
 * font at the first non-empty paint and reused until a font change discards it, so ordinary text
 * changes cost no new glyphs.
 */
#include "CasellaValore.h"

#include <QEvent>
#include <QPainter>

namespace {

const QColor Verde(0, 255, 0);
const QColor Bordo(128, 128, 128);

}  // namespace

CasellaValore::CasellaValore(const QColor& sfondo, QWidget* parent) : QLabel(parent), sfondo_(sfondo)
{
    // Qt no longer clears the background, so paintEvent has to cover the whole rectangle: the
    // ground fills the inside and the four strips the edge.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
}

CasellaValore::~CasellaValore() = default;

void CasellaValore::changeEvent(QEvent* evento)
{
    // The glyphs belong to the old font; the next paint that has text builds them again.
    if (evento->type() == QEvent::FontChange)
        glifi_.reset();
    QLabel::changeEvent(evento);
}

void CasellaValore::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The one-pixel grey border as four filled strips: the same pixels as
    // an outlined rectangle, without the line stroker's work.
    const QRect r = rect();
    const QRect dentro = r.adjusted(1, 1, -1, -1);
    p.fillRect(dentro, sfondo_);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), Bordo);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Bordo);
    // The side strips start one pixel down and are two shorter, as the corners belong to the top
    // and bottom strips.
    p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), Bordo);
    p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), Bordo);
    if (text().isEmpty())
        return;
    if (!glifi_)
        glifi_ = std::make_unique<GlifiRiga>(font());
    const double w = glifi_->Larghezza(text());
    const QPointF origine((width() - w) / 2, (height() - glifi_->Altezza()) / 2 + glifi_->Ascendente());
    p.setPen(Verde);
    glifi_->DisegnoSuFondo(p, origine, text(), sfondo_, dentro);
}
