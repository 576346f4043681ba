#pragma once
// The printer over Qt: a printer the print dialog has set up, or a PDF file.
// Twips become device units through the twips helper, and texts are drawn in
// the one font the caller gives (a fixed face and size, so that every
// machine prints the same pages).
#include "Stampante.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace platform {

class StampanteQt : public Stampante {
public:
    // A printer, as the print dialog left it.
    StampanteQt(std::unique_ptr<QPrinter> stampante, const QFont& carattere);
    // A PDF file: made in memory, and written in the place of `percorsoPdf`
    // (over an older file, which a failed write leaves as it was) only by
    // EndDoc(true) after a job that went well. The printable area is the
    // whole sheet.
    StampanteQt(const QString& percorsoPdf, const QFont& carattere);
    ~StampanteQt() override;

    void ImpostoOrientamento(int codice) override;
    void ImpostoFormato(int codice) override;
    int Page() const override { return pagina_; }
    int Width() const override;
    double TextWidth(const QString& testo) const override;
    double TextHeight(const QString& testo) const override;
    bool NewPage() override;
    bool EndDoc(bool completo) override;
    ErroreSistema Errore() const override { return errore_; }

protected:
    bool Testo(double x, double y, bool grassetto, const QString& testo) override;
    bool Linea(double x1, double y1, double x2, double y2) override;

private:
    QPagedPaintDevice* dispositivo() const;
    QFont carattere(bool grassetto) const;
    // Starts the painter at the first output and carries out a break that
    // is due; false once the printer has failed.
    bool pronta();
    bool sana() const;

    std::unique_ptr<QPrinter> stampante_;
    QString percorsoPdf_;
    QBuffer contenutoPdf_;
    std::unique_ptr<QPdfWriter> pdf_;
    ErroreSistema errore_;
    QPainter pittore_;
    QFont carattere_;
    int pagina_ = 1;
    bool salto_ = false;     // a page break is due
    bool avviata_ = false;   // the painter has been started
    bool guasta_ = false;    // the printer failed: nothing more comes out
};

}  // namespace platform
