#pragma once
// One line of plain text drawn from glyphs looked up once per character of
// a font, without shaping it again: for texts that change on every tick of
// the live data (digits, blanks, a few letters and marks), which read the
// same laid out character by character. No kerning or ligatures, left to
// right only, as such texts need.
#include <QFont>
#include <QHash>
#include <QPointF>
#include <QRawFont>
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

private:
    struct Glifo {
        quint32 indice = 0;
        double avanzamento = 0;
    };
    const Glifo& glifo(QChar c);

    QRawFont font_;
    QHash<char16_t, Glifo> glifi_;
    QVector<quint32> indici_;
    QVector<QPointF> posizioni_;
};
