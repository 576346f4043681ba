/*
 * Draws a line of text by turning each character into a glyph index and a baseline point, then
 * either handing the glyphs to the painter or copying ready pictures of them into a strip that is
 * drawn in one go. Preparo fills the index and position lists that the drawing methods read, so it
 * runs first in each of them. The pictures hold for one pen, ground and pixel format, and
 * DisegnoSuFondo drops them when one of these changes. Where copying would not give the right
 * pixels, it falls back on Disegno.
 */
#include "GlifiRiga.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Pictures kept at most; a line of the live data uses a few dozen.
constexpr int MassimoCelle = 4096;

// Both formats store a pixel as one 32-bit QRgb, which the comparing, filling and copying of whole
// words below rely on.
bool Pixel32(QImage::Format formato)
{
    return formato == QImage::Format_RGB32 || formato == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

GlifiRiga::GlifiRiga(const QFont& carattere) : font_(QRawFont::fromFont(carattere)) {}

// The reference points into the hash and may dangle once another new character is inserted, so
// callers use it before the next call. A character without a glyph index is kept too, with index 0
// and no advance.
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

// Rounds down for negative values too: -0.01 gives -1, not 0.
qint64 GlifiRiga::Sessantaquattresimi(double v)
{
    // As the painter takes a position: the fraction below 1/64 is dropped.
    return qint64(std::floor(v * 64));
}

void GlifiRiga::Preparo(QPointF origine, QStringView testo, double limite)
{
    indici_.clear();
    posizioni_.clear();
    double x = 0;
    for (QChar c : testo) {
        // The test looks at where a character starts, so the last one may run past the limit. With
        // advances of 8 and a limit of 20, glyphs at 0, 8 and 16 are kept and the one at 24 ends
        // the line.
        if (x > limite)
            break;
        const Glifo& g = glifo(c);
        indici_.append(g.indice);
        posizioni_.append(origine + QPointF(x, 0));
        x += g.avanzamento;
    }
}

void GlifiRiga::DisegnoGlifi(QPainter& p, const QVector<int>& quali)
{
    QVector<quint32> indici;
    QVector<QPointF> posizioni;
    indici.reserve(quali.size());
    posizioni.reserve(quali.size());
    for (int i : quali) {
        indici.append(indici_[i]);
        posizioni.append(posizioni_[i]);
    }
    QGlyphRun riga;
    riga.setRawFont(font_);
    riga.setGlyphIndexes(indici);
    riga.setPositions(posizioni);
    p.drawGlyphRun(QPointF(0, 0), riga);
}

void GlifiRiga::Disegno(QPainter& p, const QPointF& origine, QStringView testo, double limite)
{
    if (!font_.isValid() || testo.isEmpty())
        return;
    Preparo(origine, testo, limite);
    QGlyphRun riga;
    riga.setRawFont(font_);
    riga.setGlyphIndexes(indici_);
    riga.setPositions(posizioni_);
    p.drawGlyphRun(QPointF(0, 0), riga);
}

const GlifiRiga::Cella& GlifiRiga::cella(quint32 indice, int frazioneX, int frazioneY)
{
    // Each fraction is 0 to 63 and fits its own byte below the index: index 5 with fractions 32
    // and 0 gives 5 * 65536 + 32 * 256 = 335872.
    const quint64 chiave = (quint64(indice) << 16) | quint64(frazioneX << 8) | quint64(frazioneY);
    auto trovata = celle_.constFind(chiave);
    if (trovata != celle_.constEnd())
        return *trovata;

    // Room for the glyph's outline and its smoothed edge.
    const QRectF contorno = font_.boundingRect(indice);
    // The outline is relative to the glyph's origin, so left and top are often negative. An
    // outline from -0.4 to 7.2 across gives sinistra -4 and a width of 8 + 4 + 4 = 16, with the
    // origin at column 4.
    const int sinistra = int(std::floor(contorno.left())) - 3;
    const int alto = int(std::floor(contorno.top())) - 3;
    const QSize misura(int(std::ceil(contorno.right())) + 4 - sinistra, int(std::ceil(contorno.bottom())) + 4 - alto);
    const QPoint base(-sinistra, -alto);
    const QPointF punto(base.x() + frazioneX / 64.0, base.y() + frazioneY / 64.0);

    QGlyphRun uno;
    uno.setRawFont(font_);
    uno.setGlyphIndexes({indice});
    uno.setPositions({QPointF(0, 0)});
    auto disegno = [&](QImage& img, QRgb penna, QRgb fondo) {
        img.fill(fondo);
        QPainter q(&img);
        q.setPen(QColor::fromRgb(penna));
        q.drawGlyphRun(punto, uno);
    };
    // The format comes from riga_, which DisegnoSuFondo must have set before this call.
    QImage img(misura, riga_.format());
    disegno(img, penna_, fondo_);
    // White on black shows every pixel the glyph touches, however faintly.
    QImage maschera(misura, riga_.format());
    disegno(maschera, 0xffffffff, 0xff000000);

    QRect inchiostro;
    for (int y = 0; y < misura.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(maschera.constScanLine(y));
        for (int x = 0; x < misura.width(); ++x)
            if (a[x] != fondo_ || m[x] != 0xff000000)
                inchiostro |= QRect(x, y, 1, 1);
    }
    Cella c;
    if (!inchiostro.isEmpty()) {
        c.immagine = img.copy(inchiostro);
        // Measured from the origin's whole pixel, so that adding it to a glyph's whole-pixel
        // position places the trimmed picture.
        c.scarto = inchiostro.topLeft() - base;
    }
    return *celle_.insert(chiave, c);
}

void GlifiRiga::DisegnoSuFondo(QPainter& p, const QPointF& origine, QStringView testo, const QColor& fondo,
                               const QRect& zona, double limite)
{
    if (!font_.isValid() || testo.isEmpty())
        return;
    // Pixels can be copied only where the painter puts them one for one on
    // a 32-bit picture, with a plain pen on an opaque ground.
    const QTransform t = p.deviceTransform();
    QPaintDevice* dispositivo = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    const bool copia = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster && dispositivo
                       && dispositivo->devType() == QInternal::Image
                       && Pixel32(static_cast<QImage*>(dispositivo)->format()) && t.type() <= QTransform::TxTranslate
                       && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy())
                       && p.compositionMode() == QPainter::CompositionMode_SourceOver && p.opacity() == 1.0
                       && p.pen().style() == Qt::SolidLine && p.pen().color().alpha() == 255 && fondo.alpha() == 255;
    if (!copia) {
        Disegno(p, origine, testo, limite);
        return;
    }
    const QImage::Format formato = static_cast<QImage*>(dispositivo)->format();
    const QRgb penna = p.pen().color().rgba();
    // On the first call riga_ is null, which forces this branch. The 1 x 1 picture only carries
    // the format until a line needs more room.
    if (penna != penna_ || fondo.rgba() != fondo_ || formato != riga_.format() || riga_.isNull()) {
        celle_.clear();
        penna_ = penna;
        fondo_ = fondo.rgba();
        riga_ = QImage(QSize(1, 1), formato);
    }

    // Never within a line: its glyphs point into the pictures kept.
    if (celle_.size() >= MassimoCelle)
        celle_.clear();

    Preparo(origine, testo, limite);
    // The pointer leads to the picture's own pixel buffer, which stays put when the hash grows and
    // moves its entries.
    struct Posto {
        const uchar* pixel;
        qsizetype riga;  // bytes a line
        QRect dove;
    };
    QVarLengthArray<Posto, 128> posti;
    QVector<int> sopra;  // glyphs that reach into an earlier one: drawn over the copy
    QRect riquadro;
    int destra = std::numeric_limits<int>::min();
    for (int i = 0; i < indici_.size(); ++i) {
        // The painter's shift is whole pixels here, so these fractions are also the ones on the
        // device.
        const qint64 x = Sessantaquattresimi(posizioni_[i].x());
        const qint64 y = Sessantaquattresimi(posizioni_[i].y());
        // Division that rounds down for negatives as well, keeping the fraction within 0 to 63: x
        // = -10 gives bx = -1 and a fraction of 54.
        const qint64 bx = x >= 0 ? x / 64 : -((-x + 63) / 64);
        const qint64 by = y >= 0 ? y / 64 : -((-y + 63) / 64);
        const Cella& c = cella(indici_[i], int(x - bx * 64), int(y - by * 64));
        if (c.immagine.isNull())
            continue;
        const QRect r(QPoint(int(bx), int(by)) + c.scarto, c.immagine.size());
        // A copied picture brings its ground pixels along and would wipe out ink it overlaps. With
        // ink up to column 11, destra is 12: a picture starting at 12 is copied, one starting at
        // 11 is drawn later.
        if (r.left() < destra)
            sopra.append(i);
        else
            posti.append({c.immagine.constBits(), c.immagine.bytesPerLine(), r});
        destra = qMax(destra, r.right() + 1);
        riquadro |= r;
    }
    if (riquadro.isEmpty())
        return;
    // Outside zona the ground is not known to be `fondo`, and the strip would paint over whatever
    // is there.
    if (!zona.contains(riquadro)) {
        Disegno(p, origine, testo, limite);
        return;
    }

    if (riga_.width() < riquadro.width() || riga_.height() < riquadro.height())
        riga_ = QImage(riquadro.size().expandedTo(riga_.size()), formato);
    uchar* const inizio = riga_.bits();
    const qsizetype passo = riga_.bytesPerLine();
    // The strip still holds the previous line, and the gaps between glyphs must show the ground.
    for (int y = 0; y < riquadro.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(inizio + y * passo), riquadro.width(), fondo_);
    for (const Posto& posto : posti) {
        const QRect& r = posto.dove;
        uchar* d = inizio + (r.top() - riquadro.top()) * passo + (r.left() - riquadro.left()) * qsizetype(sizeof(QRgb));
        const uchar* s = posto.pixel;
        for (int y = 0; y < r.height(); ++y, d += passo, s += posto.riga)
            std::memcpy(d, s, size_t(r.width()) * sizeof(QRgb));
    }
    p.drawImage(riquadro.topLeft(), riga_, QRect(QPoint(0, 0), riquadro.size()));
    // These come after the strip, as they blend over the neighbours it has just put down.
    if (!sopra.isEmpty())
        DisegnoGlifi(p, sopra);
}
