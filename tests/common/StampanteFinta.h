#pragma once
// A printer that records what it is asked to print, one line per item:
//   "T|text|x|y|b"        a text at (x, y), b 1 when bold
//   "L|x1,y1-x2,y2"       a straight line
//   "P"                   a page break, "E|c" the end of the job (c 1 whole)
// Texts measure 100 twips a character, 120 in bold, and stand 240 high on
// paper 11906 twips wide. It can refuse one output, or the n-th page break.
#include <Stampante.h>

#include <QStringList>

#include <functional>

class StampanteFinta : public platform::Stampante {
public:
    QStringList Voci;
    int Orientamento = 0;
    int Formato = 0;
    // An output the printer refuses (the item as it would be recorded).
    std::function<bool(const QString& voce)> Rifiuto;
    // The page break of this number (1 the first) fails; 0 none.
    int SaltoRifiutato = 0;
    bool FineRiuscita = true;

    void ImpostoOrientamento(int codice) override { Orientamento = codice; }
    void ImpostoFormato(int codice) override { Formato = codice; }
    int Page() const override { return pagina_; }
    int Width() const override { return 11906; }
    double TextWidth(const QString& testo) const override { return double(testo.size()) * (FontBold ? 120 : 100); }
    double TextHeight(const QString&) const override { return 240; }

    bool NewPage() override
    {
        if (++salti_ == SaltoRifiutato)
            return false;
        ++pagina_;
        Voci << QStringLiteral("P");
        return true;
    }
    bool EndDoc(bool completo) override
    {
        Voci << QStringLiteral("E|%1").arg(completo ? 1 : 0);
        pagina_ = 1;
        salti_ = 0;
        return FineRiuscita;
    }

    // Only the texts and lines, without the breaks and the end.
    QList<QStringList> Pagine() const
    {
        QList<QStringList> pagine{{}};
        for (const QString& v : Voci) {
            if (v == u"P")
                pagine.append(QStringList());
            else if (!v.startsWith(u'E'))
                pagine.last().append(v);
        }
        if (pagine.last().isEmpty())
            pagine.removeLast();
        return pagine;
    }

    static QString VoceTesto(const QString& testo, double x, double y, bool grassetto)
    {
        return QStringLiteral("T|%1|%2|%3|%4").arg(testo).arg(x, 0, 'g', 10).arg(y, 0, 'g', 10).arg(grassetto ? 1 : 0);
    }
    static QString VoceLinea(double x1, double y1, double x2, double y2)
    {
        return QStringLiteral("L|%1,%2-%3,%4").arg(x1, 0, 'g', 10).arg(y1, 0, 'g', 10).arg(x2, 0, 'g', 10).arg(y2, 0, 'g', 10);
    }

protected:
    bool Testo(double x, double y, bool grassetto, const QString& testo) override
    {
        return registro(VoceTesto(testo, x, y, grassetto));
    }
    bool Linea(double x1, double y1, double x2, double y2) override { return registro(VoceLinea(x1, y1, x2, y2)); }

private:
    bool registro(const QString& voce)
    {
        if (Rifiuto && Rifiuto(voce))
            return false;
        Voci << voce;
        return true;
    }
    int pagina_ = 1;
    int salti_ = 0;
};
