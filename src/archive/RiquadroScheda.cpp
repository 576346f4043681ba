#include "RiquadroScheda.h"

#include "ArchiviDB.h"

#include <Applicazione.h>
#include <Grafica.h>

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace archivio {

namespace {

// Single-byte characters only, control characters excluded.
class ValidatoreByte : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& testo, int&) const override
    {
        for (QChar c : testo)
            if (c.unicode() > 0xFF || c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
                return Invalid;
        return Acceptable;
    }
};

struct Posto {
    int x, y, larghezza, altezza;
};
// Places in twips inside the frame, in the order of the card.
constexpr Posto Posti[9] = {{1680, 300, 3135, 285}, {8040, 300, 3135, 285}, {1680, 1020, 855, 285},
                            {8040, 1020, 3135, 285}, {1680, 1380, 3135, 285}, {8040, 1380, 3135, 285},
                            {1680, 1740, 3135, 285}, {1680, 2340, 9495, 765}, {8040, 1740, 2175, 285}};

}  // namespace

QString Imbottito(const QString& testo, int lunghezza)
{
    const QString t = testo.trimmed();
    return t.size() >= lunghezza ? t : t + QString(lunghezza - t.size(), u' ');
}

RiquadroScheda::RiquadroScheda(const Applicazione& app, bool completa, QWidget* genitore) : QGroupBox(genitore)
{
    setObjectName(QStringLiteral("Scheda"));
    auto tw = [this](int t) { return platform::TwipsX(t, *this); };
    auto th = [this](int t) { return platform::TwipsY(t, *this); };
    setFixedSize(tw(11655), th(3375));
    const int testi[9] = {302, 303, 304, 305, 306, 307, 308, 309, 329};
    auto* validatore = new ValidatoreByte(this);
    for (int i = 0; i < 9; ++i) {
        const Posto& p = Posti[i];
        auto* l = new QLabel(app.Testo(testi[i]), this);
        l->setObjectName(QStringLiteral("LabScheda_%1").arg(i));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        const int sinistra = p.x < 5000 ? 30 : 4900;
        l->setGeometry(tw(sinistra), th(p.y), tw(p.x - 60 - sinistra), th(285));
        // A caption wider than its place is set smaller, never cut.
        while (l->fontMetrics().horizontalAdvance(l->text()) > l->width() && f.pointSizeF() > 6) {
            f.setPointSizeF(f.pointSizeF() - 0.5);
            l->setFont(f);
        }
        LabScheda[size_t(i)] = l;
        const QRect posto(tw(p.x), th(p.y), tw(p.larghezza), th(p.altezza));
        if (completa || i < 2) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QStringLiteral("Inf_Scheda_%1").arg(i));
            e->setMaxLength(LunghezzeScheda[i]);
            e->setValidator(validatore);
            e->setGeometry(posto);
            e->installEventFilter(this);
            Inf_Scheda[size_t(i)] = e;
        } else {
            auto* v = new QLabel(this);
            v->setObjectName(QStringLiteral("InfSc_%1").arg(i - 2));
            v->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            v->setTextFormat(Qt::PlainText);
            v->setAlignment(Qt::AlignLeft | (i == 7 ? Qt::AlignTop : Qt::AlignVCenter));
            v->setWordWrap(i == 7);
            v->setGeometry(posto);
            InfSc[size_t(i - 2)] = v;
        }
    }
    T_E = new QLabel(this);
    T_E->setObjectName(QStringLiteral("T_E"));
    T_E->setGeometry(tw(10440), th(1740), tw(1100), th(285));
    QFont f = T_E->font();
    f.setBold(true);
    T_E->setFont(f);
}

void RiquadroScheda::SchedaDialogo(const QStringList& valori, QWidget* conferma)
{
    for (int i = 0; i < 9; ++i) {
        ImpostoValore(i, valori.value(i));
        connect(Inf_Scheda[size_t(i)], &QLineEdit::returnPressed, this, [this, i, conferma] {
            if (i < 8)
                Inf_Scheda[size_t(i + 1)]->setFocus();
            else
                conferma->setFocus();
        });
    }
    // Make and model name the entry and cannot change here: the boxes take
    // no typing and wear the grey face of a read-only box, not the white of
    // the boxes that do.
    for (QLineEdit* e : {Inf_Scheda[0], Inf_Scheda[1]}) {
        e->setReadOnly(true);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, QApplication::palette(e).color(QPalette::Window));
        e->setPalette(p);
    }
}

QString RiquadroScheda::Valore(int i) const
{
    if (QLineEdit* e = Inf_Scheda[size_t(i)])
        return e->text();
    return i >= 2 && InfSc[size_t(i - 2)] ? InfSc[size_t(i - 2)]->text() : QString();
}

void RiquadroScheda::ImpostoValore(int i, const QString& testo)
{
    if (QLineEdit* e = Inf_Scheda[size_t(i)]) {
        e->setText(testo);
        // A box shows its text from the start, not from where typing would go on.
        e->setCursorPosition(0);
    } else if (i >= 2 && InfSc[size_t(i - 2)])
        InfSc[size_t(i - 2)]->setText(testo);
}

int RiquadroScheda::Indice(const QObject* casella) const
{
    for (int i = 0; i < 9; ++i)
        if (Inf_Scheda[size_t(i)] && Inf_Scheda[size_t(i)] == casella)
            return i;
    return -1;
}

bool RiquadroScheda::eventFilter(QObject* oggetto, QEvent* evento)
{
    const int i = Indice(oggetto);
    if (i < 0 || (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut))
        return false;
    QLineEdit* e = Inf_Scheda[size_t(i)];
    if (e->isReadOnly())
        return false;
    if (evento->type() == QEvent::FocusIn) {
        // Trimming on entry is a change like any other.
        if (e->text() != e->text().trimmed())
            e->setText(e->text().trimmed());
        // Reached by the keyboard, a box takes typing at the end of its
        // text; a click puts the cursor where it lands.
        if (static_cast<QFocusEvent*>(evento)->reason() != Qt::MouseFocusReason)
            e->end(false);
        return false;
    }
    if (Scrittura)
        Scrittura(true);
    e->setText(Imbottito(e->text(), e->maxLength()));
    // A box left shows its text from the start: at the end of its padding it
    // would show blanks, or only the tail of a long text.
    e->setCursorPosition(0);
    if (Scrittura)
        Scrittura(false);
    if (Lasciato)
        Lasciato(i);
    return false;
}

}  // namespace archivio
