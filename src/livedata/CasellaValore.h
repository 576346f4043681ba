#pragma once
// A value box of the live window: a bordered label with green bold text on
// a black or red ground. Its text changes on every tick, so it paints
// itself in full (nothing behind it is repainted) and draws its text from
// glyphs looked up once, without laying the text out again.
#include <GlifiRiga.h>

#include <QColor>
#include <QLabel>

#include <memory>

class CasellaValore : public QLabel {
    Q_OBJECT
public:
    CasellaValore(const QColor& sfondo, QWidget* parent = nullptr);
    ~CasellaValore() override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    QColor sfondo_;
    std::unique_ptr<GlifiRiga> glifi_;
};
