#include "StampanteQt.h"

#include "Grafica.h"
#include "ScritturaFile.h"

#include <QFontMetricsF>
#include <QPen>
#include <QPdfWriter>
#include <QPrinter>

#include <cmath>

namespace platform {

namespace {

// Lines are 1/144 inch wide.
constexpr double LarghezzaLinea = 10;

}  // namespace

StampanteQt::StampanteQt(std::unique_ptr<QPrinter> stampante, const QFont& carattere)
    : stampante_(std::move(stampante)), carattere_(carattere)
{
}

StampanteQt::StampanteQt(const QString& percorsoPdf, const QFont& carattere)
    : percorsoPdf_(percorsoPdf), carattere_(carattere)
{
    // Qt's file writes would report a full disk late or not at all, and
    // leave a cut file over the older one: the file is written whole at the
    // end, where a failure is seen with its reason.
    contenutoPdf_.open(QIODevice::WriteOnly);
    pdf_ = std::make_unique<QPdfWriter>(&contenutoPdf_);
    pdf_->setCreator(QStringLiteral("Vork"));
    pdf_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

StampanteQt::~StampanteQt()
{
    if (pittore_.isActive())
        pittore_.end();
    // A file never written leaves the older one in its place.
}

QPagedPaintDevice* StampanteQt::dispositivo() const
{
    if (stampante_)
        return stampante_.get();
    return pdf_.get();
}

void StampanteQt::ImpostoOrientamento(int codice)
{
    dispositivo()->setPageOrientation(codice == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void StampanteQt::ImpostoFormato(int codice)
{
    if (codice == 9)
        dispositivo()->setPageSize(QPageSize(QPageSize::A4));
}

int StampanteQt::Width() const
{
    // Millimetres keep the sheet's own measure (A4: 210 mm, 11906 twips).
    return int(std::lround(dispositivo()->pageLayout().fullRect(QPageLayout::Millimeter).width() * 1440.0 / 25.4));
}

QFont StampanteQt::carattere(bool grassetto) const
{
    QFont f = carattere_;
    f.setBold(grassetto);
    return f;
}

double StampanteQt::TextWidth(const QString& testo) const
{
    const QFontMetricsF m(carattere(FontBold), dispositivo());
    return PixelTwips(m.horizontalAdvance(testo), dispositivo()->logicalDpiX());
}

double StampanteQt::TextHeight(const QString&) const
{
    const QFontMetricsF m(carattere(FontBold), dispositivo());
    return PixelTwips(m.height(), dispositivo()->logicalDpiY());
}

bool StampanteQt::sana() const
{
    if (guasta_ || !pittore_.isActive())
        return false;
    if (stampante_ && (stampante_->printerState() == QPrinter::Error || stampante_->printerState() == QPrinter::Aborted))
        return false;
    return true;
}

bool StampanteQt::pronta()
{
    if (guasta_)
        return false;
    if (!avviata_) {
        avviata_ = true;
        if (!pittore_.begin(dispositivo())) {
            guasta_ = true;
            return false;
        }
        // A thin line of one width on any device: a one-dot pen is too faint
        // on a fine printer and shows in uneven greys on screen.
        QPen penna(Qt::black);
        penna.setWidth(TwipsPixel(LarghezzaLinea, dispositivo()->logicalDpiX()));
        pittore_.setPen(penna);
    }
    if (salto_) {
        salto_ = false;
        if (!dispositivo()->newPage()) {
            // Whatever followed would print over the same sheet.
            guasta_ = true;
            return false;
        }
    }
    if (!sana()) {
        guasta_ = true;
        return false;
    }
    return true;
}

bool StampanteQt::Testo(double x, double y, bool grassetto, const QString& testo)
{
    if (!pronta())
        return false;
    const QFont f = carattere(grassetto);
    pittore_.setFont(f);
    const QFontMetricsF m(f, dispositivo());
    // QPainter draws at the baseline; the position is the text's top left.
    pittore_.drawText(QPointF(TwipsX(x, *dispositivo()), TwipsY(y, *dispositivo()) + m.ascent()), testo);
    return sana();
}

bool StampanteQt::Linea(double x1, double y1, double x2, double y2)
{
    if (!pronta())
        return false;
    const QPaintDevice& d = *dispositivo();
    pittore_.drawLine(QPointF(TwipsX(x1, d), TwipsY(y1, d)), QPointF(TwipsX(x2, d), TwipsY(y2, d)));
    return sana();
}

bool StampanteQt::NewPage()
{
    if (salto_ && !pronta())
        return false;
    if (guasta_)
        return false;
    salto_ = true;
    ++pagina_;
    return true;
}

bool StampanteQt::EndDoc(bool completo)
{
    // A break still due opens no sheet.
    salto_ = false;
    bool ok = avviata_ && sana();
    if (pittore_.isActive())
        ok = pittore_.end() && ok;
    if (stampante_)
        ok = ok && stampante_->printerState() != QPrinter::Error && stampante_->printerState() != QPrinter::Aborted;
    if (pdf_) {
        if (ok && completo)
            ok = ScrivoFileIntero(percorsoPdf_, contenutoPdf_.data(), &errore_);
        contenutoPdf_.close();
        contenutoPdf_.setData(QByteArray());
    }
    return ok;
}

}  // namespace platform
