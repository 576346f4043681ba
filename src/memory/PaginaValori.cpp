#include "PaginaValori.h"

#include <Grafica.h>
#include <TastiTenuti.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

PaginaValori::PaginaValori(int pagina, bool nomePrima, QWidget* genitore)
    : QWidget(genitore), pagina_(pagina), nomePrima_(nomePrima)
{
    setObjectName(QStringLiteral("BoxPag%1").arg(pagina));
    QPalette grigio = palette();
    grigio.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grigio);
    setAutoFillBackground(true);
    auto x = [this](int twips) { return platform::TwipsX(twips, *this); };
    auto y = [this](int twips) { return platform::TwipsY(twips, *this); };
    int larghezza = 0;
    int passo = 0;
    for (int k = 0; k < CellePagina; ++k) {
        const int colonna = k / 16;
        const int riga = k % 16;
        auto* e = new QLabel(this);
        e->setObjectName(QStringLiteral("IndEEPROM%1_%2").arg(pagina + 1).arg(k));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("NomeVar%1_%2").arg(pagina + 1).arg(k));
        c->setReadOnly(true);
        c->setStyleSheet(QStringLiteral("font-weight: bold; background: white;"));
        if (k == 0) {
            // The box shows its widest text whole; the columns move apart as
            // far as it needs, a box ending short of the next column's label.
            larghezza = qMax(x(975), LarghezzaPerTesto(c, QStringLiteral("-2147483648")));
            passo = qMax(x(2160), x(1320 - 120 + 60) + larghezza);
        }
        e->setGeometry(x(120) + passo * colonna, y(360 * riga), x(1215), y(285));
        c->setGeometry(x(1320) + passo * colonna, y(360 * riga), larghezza, y(285));
        c->installEventFilter(this);
        etichette_[size_t(k)] = e;
        caselle_[size_t(k)] = c;
    }
    setMinimumSize(x(120 + 1320 + 120) + passo * 4 + larghezza, y(360 * 16));
}

int PaginaValori::LarghezzaPerTesto(QLineEdit* casella, const QString& testo)
{
    // As the box lays its text out: the style's frame around the contents,
    // the box's own margin of 2 pixels on each side of the text, and the
    // room of a blank so that the text does not touch the frame.
    casella->ensurePolished();
    QStyleOptionFrame opzioni;
    opzioni.initFrom(casella);
    opzioni.lineWidth = casella->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzioni, casella);
    opzioni.midLineWidth = 0;
    opzioni.state |= QStyle::State_Sunken;
    const QFontMetrics fm = casella->fontMetrics();
    const QSize contenuto(fm.horizontalAdvance(testo) + 2 * 2 + fm.horizontalAdvance(u' '), fm.height());
    return casella->style()->sizeFromContents(QStyle::CT_LineEdit, &opzioni, contenuto, casella).width();
}

void PaginaValori::Costruisco(const TabellaVariabili& t, int numCelle, int modo)
{
    for (int k = 0; k < CellePagina; ++k) {
        const int cella = CellePagina * pagina_ + k;
        QLabel* e = etichette_[size_t(k)];
        QLineEdit* c = caselle_[size_t(k)];
        if (cella >= numCelle) {
            e->hide();
            c->hide();
            continue;
        }
        const QString& nome = t.Nome[size_t(cella)];
        e->setText(nomePrima_ ? nome + u' ' : u' ' + nome);
        const bool coperta = t.NByte[size_t(cella)] < 0;
        e->setVisible(!coperta);
        c->setVisible(!coperta);
        e->setEnabled(!coperta);
        c->setEnabled(!coperta);
    }
    Visualizzo(t, numCelle, modo);
}

void PaginaValori::Visualizzo(const TabellaVariabili& t, int numCelle, int modo)
{
    for (int k = 0; k < CellePagina && CellePagina * pagina_ + k < numCelle; ++k) {
        const auto testo = TestoValore(t, CellePagina * pagina_ + k, modo);
        if (!testo)
            continue;
        QLineEdit* c = caselle_[size_t(k)];
        c->setMaxLength(testo->Lunghezza > 0 ? testo->Lunghezza : 32767);
        c->setText(testo->Testo);
        c->setCursorPosition(0);
    }
}

bool PaginaValori::eventFilter(QObject* oggetto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (tipo != QEvent::MouseButtonDblClick && tipo != QEvent::KeyPress)
        return QWidget::eventFilter(oggetto, evento);
    const auto casella = std::find(caselle_.begin(), caselle_.end(), oggetto);
    if (casella == caselle_.end())
        return QWidget::eventFilter(oggetto, evento);
    const int k = int(casella - caselle_.begin());
    if (tipo == QEvent::MouseButtonDblClick) {
        emit Apertura(k);
        return true;
    }
    // Enter on the focused box opens the editor as a double-click does, for
    // whoever moves through the cells by keys. A key held down opens it once:
    // its repeats would reach the editor's field, where Enter saves.
    const auto* tasto = static_cast<QKeyEvent*>(evento);
    const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
    if (!invio || (tasto->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QWidget::eventFilter(oggetto, evento);
    if (!platform::TastoRipetuto(tasto))
        emit Apertura(k);
    return true;
}
