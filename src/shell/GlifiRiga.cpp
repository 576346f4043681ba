#include "GlifiRiga.h"

#include <QGlyphRun>
#include <QPainter>

GlifiRiga::GlifiRiga(const QFont& carattere) : font_(QRawFont::fromFont(carattere)) {}

const GlifiRiga::Glifo& GlifiRiga::glifo(QChar c)
{
    auto trovato = glifi_.find(c.unicode());
    if (trovato != glifi_.end())
        return *trovato;
    Glifo g;
    const QVector<quint32> indici = font_.glyphIndexesForString(QString(c));
    if (!indici.isEmpty()) {
        g.indice = indici.first();
        const QVector<QPointF> avanzamenti = font_.advancesForGlyphIndexes(indici);
        g.avanzamento = avanzamenti.isEmpty() ? 0 : avanzamenti.first().x();
    }
    return *glifi_.insert(c.unicode(), g);
}

double GlifiRiga::Larghezza(QStringView testo)
{
    double w = 0;
    for (QChar c : testo)
        w += glifo(c).avanzamento;
    return w;
}

void GlifiRiga::Disegno(QPainter& p, const QPointF& origine, QStringView testo, double limite)
{
    if (!font_.isValid() || testo.isEmpty())
        return;
    indici_.clear();
    posizioni_.clear();
    double x = 0;
    for (QChar c : testo) {
        if (x > limite)
            break;
        const Glifo& g = glifo(c);
        indici_.append(g.indice);
        posizioni_.append(QPointF(x, 0));
        x += g.avanzamento;
    }
    QGlyphRun riga;
    riga.setRawFont(font_);
    riga.setGlyphIndexes(indici_);
    riga.setPositions(posizioni_);
    p.drawGlyphRun(origine, riga);
}
