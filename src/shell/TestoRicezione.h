#pragma once
// The bottom strip's view of the receive buffer: a new text on every tick,
// control characters included, drawn from glyphs looked up once. Only the
// span from the first character that changed to the end of the longer text
// is painted again.
#include "GlifiRiga.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <memory>

class TestoRicezione : public QWidget {
public:
    explicit TestoRicezione(QWidget* parent = nullptr);
    ~TestoRicezione() override;

    // The characters, one byte each.
    void Imposto(const QByteArray& testo);
    const QString& Testo() const { return testo_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    GlifiRiga& glifi();
    // Left end of the baseline.
    QPointF origine();

    QString testo_;
    std::unique_ptr<GlifiRiga> glifi_;
};
