#include "CasellaValore.h"

#include <QEvent>
#include <QPainter>

namespace {

const QColor Verde(0, 255, 0);
const QColor Bordo(128, 128, 128);

}  // namespace

CasellaValore::CasellaValore(const QColor& sfondo, QWidget* parent) : QLabel(parent), sfondo_(sfondo)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
}

CasellaValore::~CasellaValore() = default;

void CasellaValore::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::FontChange)
        glifi_.reset();
    QLabel::changeEvent(evento);
}

void CasellaValore::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), sfondo_);
    p.setPen(Bordo);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (text().isEmpty())
        return;
    if (!glifi_)
        glifi_ = std::make_unique<GlifiRiga>(font());
    const double w = glifi_->Larghezza(text());
    const QPointF origine((width() - w) / 2, (height() - glifi_->Altezza()) / 2 + glifi_->Ascendente());
    p.setPen(Verde);
    glifi_->Disegno(p, origine, text());
}
