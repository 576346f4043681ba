#include "Immagini.h"

#include "Caratteri.h"

#include <Grafica.h>

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QColor GrigioFaccia(192, 192, 192);
const QColor RossoDidascalia(200, 0, 0);
const QColor GrigioPuntinato(96, 96, 96);
const QColor GrigioChiaro(150, 150, 150);


struct RigaFaccia {
    QSize dimensione;
    QString didascalia[4];
};

QString tolgoEscape(const QString& campo)
{
    QString r;
    for (int i = 0; i < campo.size(); ++i) {
        if (campo[i] == u'\\' && i + 1 < campo.size()) {
            const QChar c = campo[++i];
            r.append(c == u'n' ? QChar(u'\n') : c);
        } else {
            r.append(campo[i]);
        }
    }
    return r;
}

const QHash<int, RigaFaccia>& tabellaFacce()
{
    static const QHash<int, RigaFaccia> t = [] {
        QHash<int, RigaFaccia> righe;
        QFile f(QStringLiteral(":/immagini/FACCE_VORK.TSV"));
        if (!f.open(QIODevice::ReadOnly))
            return righe;
        for (QString riga : QString::fromUtf8(f.readAll()).split(u'\n')) {
            if (riga.endsWith(u'\r'))
                riga.chop(1);
            if (riga.isEmpty() || riga.startsWith(u'#'))
                continue;
            const QStringList campi = riga.split(u'\t');
            bool okBase = false, okL = false, okA = false;
            const int base = campi.value(0).toInt(&okBase);
            RigaFaccia r;
            r.dimensione = QSize(campi.value(1).toInt(&okL), campi.value(2).toInt(&okA));
            if (!okBase || !okL || !okA || base < PrimaFaccia || base > UltimaFaccia)
                continue;
            for (int lingua = 0; lingua < 4; ++lingua)
                r.didascalia[lingua] = tolgoEscape(campi.value(3 + lingua));
            righe.insert(base, r);
        }
        return righe;
    }();
    return t;
}

TabellaImmagini& tabellaCorrente()
{
    static TabellaImmagini t = TabellaImmagini::Vork;
    return t;
}

// A face number split into its row of the caption table, its language
// (0 to 3) and whether it is a disabled face. Null when it is no face.
struct NumeroFaccia {
    const RigaFaccia* riga = nullptr;
    int lingua = 0;
    bool disabilitata = false;
};

NumeroFaccia scomponoFaccia(int numero)
{
    NumeroFaccia n;
    if (numero < PrimaFaccia)
        return n;
    n.lingua = numero / 1000;
    const int base = numero - 1000 * n.lingua;
    if (n.lingua > 3 || base < PrimaFaccia || base > UltimaFaccia)
        return n;
    const auto& t = tabellaFacce();
    if (auto it = t.find(base); it != t.end()) {
        // An even base with a row of its own is a normal face.
        n.riga = &it.value();
        n.disabilitata = false;
    } else if (base % 2 == 0) {
        if (auto prec = t.find(base - 1); prec != t.end()) {
            n.riga = &prec.value();
            n.disabilitata = true;
        }
    }
    return n;
}

bool inTabellaUtilita(int numero)
{
    if (numero >= PrimaBandiera && numero < PrimaBandiera + 4)
        return true;
    if (numero < PrimaFaccia || numero >= 4000)
        return false;
    const int base = numero % 1000;
    return base == 103 || base == 104 || base == 107 || base == 108;
}

QImage nuovaImmagine(QSize dimensione, const QColor& fondo)
{
    QImage img(dimensione, QImage::Format_ARGB32_Premultiplied);
    img.fill(fondo);
    return img;
}

// Draws the caption centred on the face at the one caption size. When its
// ink is wider than the face less its margins it is condensed across, and
// when taller, scaled down whole: the caption always fits entire.
void disegnoDidascalia(QPainter& p, const QString& didascalia, QSize dimensione, const QColor& colore)
{
    const QFont font = CarattereFaccia();
    const QFontMetricsF fm(font);
    const QStringList righe = didascalia.split(u'\n');

    // The ink of the caption as drawn line under line, each line centred.
    const qreal passo = fm.lineSpacing();
    QRectF inchiostro;
    QList<QPointF> origini;
    for (int i = 0; i < righe.size(); ++i) {
        const qreal x = -fm.horizontalAdvance(righe[i]) / 2;
        const qreal y = i * passo + fm.ascent();
        origini.append(QPointF(x, y));
        inchiostro |= fm.tightBoundingRect(righe[i]).translated(x, y);
    }
    if (inchiostro.isEmpty())
        return;
    // Lines stand where the font puts them, whatever letters they hold, so
    // the captions of one window share their baseline: the height counted is
    // the lines' own, widened only by ink that leaves them.
    const QRectF righeFont(inchiostro.left(), 0, inchiostro.width(), passo * (righe.size() - 1) + fm.height());
    inchiostro |= righeFont;

    const QRectF area(MargineFacciaX, MargineFacciaY, dimensione.width() - 2 * MargineFacciaX,
                      dimensione.height() - 2 * MargineFacciaY);
    // Half a pixel each side for the antialiased edge of the glyphs.
    const qreal sy = std::min<qreal>(1, (area.height() - 1) / inchiostro.height());
    const qreal sx = std::min<qreal>(sy, (area.width() - 1) / inchiostro.width());

    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(colore);
    // Centre the ink on the face; whole pixels when nothing is scaled, so
    // the glyphs stay sharp.
    QPointF centro = area.center() - QPointF(sx * inchiostro.center().x(), sy * inchiostro.center().y());
    if (sx == 1)
        centro.setX(std::round(centro.x()));
    if (sy == 1)
        centro.setY(std::round(centro.y()));
    p.translate(centro);
    p.scale(sx, sy);
    for (int i = 0; i < righe.size(); ++i)
        p.drawText(origini[i], righe[i]);
    p.restore();
}

QPixmap disegnoFaccia(const QString& didascalia, QSize dimensione, bool disabilitata)
{
    QImage img = nuovaImmagine(dimensione, GrigioFaccia);
    if (didascalia.isEmpty())
        return QPixmap::fromImage(img);

    if (!disabilitata) {
        QPainter p(&img);
        disegnoDidascalia(p, didascalia, dimensione, RossoDidascalia);
        return QPixmap::fromImage(img);
    }

    // Disabled face: the caption in grey, its pixels alternately dark and
    // light in a checkerboard, so that it reads as greyed out and dotted.
    QImage maschera = nuovaImmagine(dimensione, Qt::transparent);
    {
        QPainter p(&maschera);
        disegnoDidascalia(p, didascalia, dimensione, Qt::black);
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(maschera.pixel(x, y)) > 96)
                img.setPixelColor(x, y, (x + y) % 2 == 0 ? GrigioPuntinato : GrigioChiaro);
    return QPixmap::fromImage(img);
}

// Flags of the language dialog, 42 x 33 with a dark edge.
QPixmap disegnoBandiera(int lingua)
{
    const QSize dim(42, 33);
    QImage img = nuovaImmagine(dim, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = dim.width(), h = dim.height();
    switch (lingua) {
    case 0:  // Italian: green, white, red
        p.fillRect(QRectF(0, 0, w / 3, h), QColor(0, 140, 69));
        p.fillRect(QRectF(2 * w / 3, 0, w / 3, h), QColor(205, 33, 42));
        break;
    case 1:  // French: blue, white, red
        p.fillRect(QRectF(0, 0, w / 3, h), QColor(0, 35, 149));
        p.fillRect(QRectF(2 * w / 3, 0, w / 3, h), QColor(237, 41, 57));
        break;
    case 2:  // Spanish: red, yellow (twice as high), red
        p.fillRect(QRectF(0, 0, w, h), QColor(198, 11, 30));
        p.fillRect(QRectF(0, h / 4, w, h / 2), QColor(255, 196, 0));
        break;
    default: {  // English: the Union flag
        p.fillRect(QRectF(0, 0, w, h), QColor(1, 33, 105));
        p.setPen(QPen(Qt::white, 6));
        p.drawLine(QPointF(0, 0), QPointF(w, h));
        p.drawLine(QPointF(w, 0), QPointF(0, h));
        p.setPen(QPen(QColor(200, 16, 46), 2));
        p.drawLine(QPointF(0, 0), QPointF(w, h));
        p.drawLine(QPointF(w, 0), QPointF(0, h));
        p.fillRect(QRectF(0, h / 2 - 5, w, 10), Qt::white);
        p.fillRect(QRectF(w / 2 - 5, 0, 10, h), Qt::white);
        p.fillRect(QRectF(0, h / 2 - 3, w, 6), QColor(200, 16, 46));
        p.fillRect(QRectF(w / 2 - 3, 0, 6, h), QColor(200, 16, 46));
        break;
    }
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, dim.width() - 1, dim.height() - 1));
    return QPixmap::fromImage(img);
}

// Icons of the message box, 32 x 32 on a transparent ground.
QPixmap disegnoIcona(int numero)
{
    QImage img = nuovaImmagine(QSize(32, 32), Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cerchio(1.5, 1.5, 29, 29);
    auto disco = [&](const QColor& colore) {
        p.setPen(QPen(colore.darker(150), 1));
        p.setBrush(colore);
        p.drawEllipse(cerchio);
    };
    switch (numero) {
    case IconaCritica:
        disco(QColor(204, 0, 0));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
        p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
        break;
    case IconaDomanda: {
        disco(QColor(0, 150, 60));
        QFont f = CarattereFaccia(22);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case IconaEsclamativo: {
        const QPolygonF triangolo({QPointF(16, 1.5), QPointF(30.5, 29.5), QPointF(1.5, 29.5)});
        p.setPen(QPen(QColor(140, 100, 0), 1));
        p.setBrush(QColor(255, 210, 0));
        p.drawPolygon(triangolo);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(14.5, 9.5, 3, 12), 1, 1);
        p.drawEllipse(QPointF(16, 25.5), 1.8, 1.8);
        break;
    }
    default:  // information
        disco(QColor(0, 70, 200));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 9), 2.5, 2.5);
        p.drawRoundedRect(QRectF(14, 13, 4, 12), 1, 1);
        break;
    }
    return QPixmap::fromImage(img);
}

QPixmap disegno(int numero)
{
    if (numero >= PrimaBandiera && numero < PrimaBandiera + 4)
        return disegnoBandiera(numero - PrimaBandiera);
    if (numero >= IconaCritica && numero <= IconaInformazione)
        return disegnoIcona(numero);
    const NumeroFaccia n = scomponoFaccia(numero);
    if (!n.riga)
        return {};
    return disegnoFaccia(n.riga->didascalia[n.lingua], n.riga->dimensione, n.disabilitata);
}

}  // namespace

void ImpostoTabellaImmagini(TabellaImmagini tabella)
{
    tabellaCorrente() = tabella;
}

QPixmap Immagine(int numero)
{
    if (tabellaCorrente() == TabellaImmagini::Utilita && !inTabellaUtilita(numero))
        return {};
    static QHash<int, QPixmap> disegnate;
    if (auto it = disegnate.constFind(numero); it != disegnate.constEnd())
        return it.value();
    const QPixmap pm = disegno(numero);
    if (!pm.isNull())
        disegnate.insert(numero, pm);
    return pm;
}

QString DidascaliaFaccia(int numero)
{
    const NumeroFaccia n = scomponoFaccia(numero);
    return n.riga ? n.riga->didascalia[n.lingua] : QString();
}

void DidascalieMessaggioSistema(int lingua)
{
    const int scarto = 1000 * (lingua - 1);
    platform::ImpostoPulsantiSistema(
        {DidascaliaFaccia(125 + scarto), DidascaliaFaccia(119 + scarto), DidascaliaFaccia(131 + scarto)});
}

QSize DimensioneFaccia(int numero)
{
    const NumeroFaccia n = scomponoFaccia(numero);
    return n.riga ? n.riga->dimensione : QSize();
}

QFont CarattereFaccia(int pixel)
{
    QFont f;
    const QString famiglia = FamigliaProgramma();
    if (!famiglia.isEmpty())
        f.setFamilies({famiglia});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixel);
    f.setBold(true);
    return f;
}
