#include "EtichettaFile.h"

#include <QDir>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>

namespace {

const QString Puntini(QChar(0x2026));
const QString NomeAdatto = QStringLiteral("AdattoTestoFile");

// `testa`, shortened in its middle to what `larghezza` leaves beside
// `coda`, then `coda`; empty when no part of `testa` fits.
QString Accorcio(const QString& testa, const QString& coda, const QFontMetricsF& m, qreal larghezza)
{
    // The widths of the parts need not add up to the width of the line
    // (kerning at the joins): the line itself is measured.
    for (qreal spazio = larghezza - m.horizontalAdvance(coda); spazio >= m.horizontalAdvance(Puntini); spazio -= 1) {
        const QString riga = m.elidedText(testa, Qt::ElideMiddle, spazio) + coda;
        if (m.horizontalAdvance(riga) <= larghezza)
            return riga;
    }
    return QString();
}

// The room for the text in a label: its contents less the margin, and the
// indent on the side the text is set against.
qreal Larghezza(const QLabel& l)
{
    qreal larghezza = l.contentsRect().width() - 2 * l.margin();
    if (l.alignment() & (Qt::AlignLeft | Qt::AlignRight)) {
        const int rientro = l.indent() >= 0 ? l.indent()
                            : l.frameWidth() > 0 ? int(QFontMetricsF(l.font()).horizontalAdvance(u'x') / 2)
                                                 : 0;
        larghezza -= rientro;
    }
    return larghezza;
}

// The file and the reason in at most `larghezza` of `m`: the reason whole;
// a path too long for the room loses the middle of its folders ("…"), its
// own name kept. Where the name and the reason do not fit one line
// together, or at once where `aCapo` (the text may take more lines), the
// file (":" after it) fills its line and the reason takes the next; only a
// name too long for a line of its own loses its middle.
QString RigaFile(const TestoFile& testo, const QFontMetricsF& m, qreal larghezza, bool aCapo)
{
    const QString intera = testo.Riga();
    if (testo.File.isEmpty() || m.horizontalAdvance(intera) <= larghezza)
        return intera;
    const qsizetype taglio = testo.File.lastIndexOf(QDir::separator());
    const QString cartella = taglio > 0 ? testo.File.left(taglio) : QString();
    const QString nome = taglio > 0 ? testo.File.mid(taglio) : testo.File;  // with its separator
    // The folders shortened, the name and the reason whole on one line.
    const QString coda = testo.Motivo.isEmpty() ? QString() : QStringLiteral(": ") + testo.Motivo;
    if (!aCapo && !cartella.isEmpty())
        if (QString riga = Accorcio(cartella, nome + coda, m, larghezza); !riga.isEmpty())
            return riga;
    // The reason on a line of its own: the file fills its line, and only a
    // name too long for a whole line loses its middle (its ends, and so its
    // extension, stay).
    const QString fine = testo.Motivo.isEmpty() ? QString() : QStringLiteral(":");
    const QString sotto = testo.Motivo.isEmpty() ? QString() : u'\n' + testo.Motivo;
    if (m.horizontalAdvance(testo.File + fine) <= larghezza)
        return testo.File + fine + sotto;
    if (!cartella.isEmpty())
        if (QString riga = Accorcio(cartella, nome + fine, m, larghezza); !riga.isEmpty())
            return riga + sotto;
    const QString prima = cartella.isEmpty() ? QString() : Puntini;
    QString riga = Accorcio(nome, fine, m, larghezza - m.horizontalAdvance(prima));
    return (riga.isEmpty() ? Puntini + fine : prima + riga) + sotto;
}

// Keeps a label's file line fitted to its width while the label shows it.
class AdattoTestoFile : public QObject {
public:
    explicit AdattoTestoFile(QLabel* etichetta) : QObject(etichetta)
    {
        setObjectName(NomeAdatto);
        etichetta->installEventFilter(this);
    }

    void Mostro(const TestoFile& testo)
    {
        testo_ = testo;
        Adatto();
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            if (Etichetta()->text() == mostrato_) {
                Adatto();
            } else {
                // Another text took the label's place: nothing more to fit.
                oggetto->removeEventFilter(this);
                setObjectName(QString());
                deleteLater();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLabel* Etichetta() const { return static_cast<QLabel*>(parent()); }

    void Adatto()
    {
        QLabel* l = Etichetta();
        // A style sheet's font counts only once the label is polished.
        l->ensurePolished();
        // A label that wraps grows to its text: there the reason may take a
        // line of its own before the path gives way.
        const QString riga = RigaFile(testo_, QFontMetricsF(l->font()), Larghezza(*l), l->wordWrap());
        mostrato_ = testo_.Messaggio.isEmpty() ? riga : testo_.Messaggio + u'\n' + riga;
        if (l->text() != mostrato_)
            l->setText(mostrato_);
    }

    TestoFile testo_;
    QString mostrato_;
};

}  // namespace

void MostroTestoFile(QLabel* etichetta, const TestoFile& testo)
{
    auto* adatto =
        static_cast<AdattoTestoFile*>(etichetta->findChild<QObject*>(NomeAdatto, Qt::FindDirectChildrenOnly));
    if (testo.File.isEmpty()) {
        // Nothing to shorten.
        delete adatto;
        etichetta->setText(testo.Intero());
        return;
    }
    if (!adatto)
        adatto = new AdattoTestoFile(etichetta);
    adatto->Mostro(testo);
}
