#pragma once
// One line of plain text drawn from glyphs looked up once per character of
// a font, without shaping it again: for texts that change on every tick of
// the live data (digits, blanks, a few letters and marks), which read the
// same laid out character by character. No kerning or ligatures, left to
// right only, as such texts need.
//
// On a ground of one colour the line is copied from small pictures of each
// glyph, drawn once per glyph, pen, ground and position within a pixel, so
// a tick copies pixels instead of blending every glyph anew; the pixels are
// the ones the glyphs themselves would give.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QStringView>
#include <QVector>

class QPainter;

class GlifiRiga {
public:
    explicit GlifiRiga(const QFont& carattere);

    // Width of the text, in pixels.
    double Larghezza(QStringView testo);
    double Ascendente() const { return font_.ascent(); }
    double Altezza() const { return font_.ascent() + font_.descent(); }

    // Draws the text with the left end of its baseline at `origine`, in the
    // painter's pen colour; characters that would start beyond `limite`
    // (a width in pixels from the left end) are left out.
    void Disegno(QPainter& p, const QPointF& origine, QStringView testo, double limite = 1e9);

    // The same on a ground of colour `fondo` that the caller has laid over
    // all of `zona` (painter coordinates). Glyphs are copied from their
    // pictures where the painter maps to whole device pixels and the line
    // stays within `zona`; otherwise they are drawn as by Disegno.
    void DisegnoSuFondo(QPainter& p, const QPointF& origine, QStringView testo, const QColor& fondo,
                        const QRect& zona, double limite = 1e9);

private:
    struct Glifo {
        quint32 indice = 0;
        double avanzamento = 0;
    };
    // A glyph as drawn on the ground: only the pixels it may touch, placed
    // from the whole-pixel point of its origin.
    struct Cella {
        QImage immagine;  // empty for a glyph that touches no pixel
        QPoint scarto;
    };
    const Glifo& glifo(QChar c);
    // Positions are cut to the 1/64 pixel in which glyphs are placed, so
    // that a picture drawn at the same fraction matches the glyph exactly.
    static qint64 Sessantaquattresimi(double v);
    void Preparo(QPointF origine, QStringView testo, double limite);
    const Cella& cella(quint32 indice, int frazioneX, int frazioneY);
    void DisegnoGlifi(QPainter& p, const QVector<int>& quali);

    QRawFont font_;
    QHash<char16_t, Glifo> glifi_;
    QVector<quint32> indici_;
    QVector<QPointF> posizioni_;  // baseline points of the glyphs

    QHash<quint64, Cella> celle_;
    QRgb penna_ = 0;
    QRgb fondo_ = 0;
    QImage riga_;
};
