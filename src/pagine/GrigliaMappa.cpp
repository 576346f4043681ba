/*
 * Shows a two-column map whose cells are edited straight from the keyboard, without Qt's cell
 * editors. keyPressEvent changes the text of the current cell, and FormattoCella gives it standard
 * form when the current cell changes or the focus leaves. Column 0 is passed on to the grid in
 * specchio_, if there is one. ImpostoPunti must come first, because ImpostoTesto ignores a cell
 * that has no item yet.
 */
#include "GrigliaMappa.h"

#include "CampoValore.h"
#include "Valori.h"

#include <Numeri.h>

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

double GiriMultipli256(double giri)
{
    // Rounds to a whole number first, then to a multiple of 256: 3000 / 256 is about 11.72, so 12
    // steps give 3072.
    const auto intero = platform::ArrotondoPari(giri);
    return double(platform::ArrotondoPari(double(intero) / 256.0)) * 256.0;
}

GrigliaMappa::GrigliaMappa(Tipo tipo, QWidget* genitore) : QTableWidget(0, 2, genitore), tipo_(tipo)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (tipo_ == Tipo::Iniziale) {
        ColoroIniziale(this);
        // This replaces the sheet just set by ColoroIniziale, limiting the colours to the grid so
        // that they do not spread to its header.
        setStyleSheet(QStringLiteral("GrigliaMappa { background-color: black; color: #00FF00; }"));
        setFocusPolicy(Qt::NoFocus);
    } else {
        ColoroControllo(this, Aspetto::Bianco);
    }
    // The last two arguments are the cell just left, which is the one to format; they are -1 when
    // there was none.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int, int, int riga, int colonna) {
        if (riga >= 0 && colonna >= 0)
            FormattoCella(riga, colonna);
    });
}

void GrigliaMappa::ImpostoPunti(int punti)
{
    setRowCount(punti);
    for (int r = 0; r < punti; ++r)
        for (int c = 0; c < 2; ++c)
            if (!item(r, c)) {
                auto* cella = new QTableWidgetItem;
                cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                cella->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                setItem(r, c, cella);
            }
}

void GrigliaMappa::Dimensiono(int larghezza, int altezza)
{
    setFixedSize(larghezza, altezza);
    // The header counts as one more row: height 200, frame 1 and ten points give 198 / 11 = 18
    // pixels. The row count must be set before.
    const int riga = std::max(1, (altezza - 2 * frameWidth()) / (rowCount() + 1));
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(riga);
    horizontalHeader()->setFixedHeight(riga);
}

void GrigliaMappa::ImpostoIntestazioni(const QString& colonna0, const QString& colonna1)
{
    setHorizontalHeaderLabels({colonna0, colonna1});
}

QString GrigliaMappa::Testo(int punto, int colonna) const
{
    const QTableWidgetItem* cella = item(punto, colonna);
    return cella ? cella->text() : QString();
}

void GrigliaMappa::ImpostoTesto(int punto, int colonna, const QString& testo)
{
    if (QTableWidgetItem* cella = item(punto, colonna))
        cella->setText(testo);
}

void GrigliaMappa::ImpostoBloccata(bool bloccata)
{
    if (tipo_ == Tipo::Iniziale)
        return;
    bloccata_ = bloccata;
    ColoroControllo(this, bloccata ? Aspetto::Bloccato : Aspetto::Bianco);
}

void GrigliaMappa::Copio(int punto)
{
    if (specchio_)
        specchio_->ImpostoTesto(punto, 0, Testo(punto, 0));
}

void GrigliaMappa::FormattoCella(int punto, int colonna)
{
    if (tipo_ == Tipo::Iniziale || bloccata_ || !item(punto, colonna))
        return;
    // The value is rounded before it is written, and the copy comes last, so the mirror gets the
    // final text.
    double v = ValoreTesto(Testo(punto, colonna));
    if (colonna == 0 && giri256_)
        v = GiriMultipli256(v);
    ImpostoTesto(punto, colonna, FormaStandard(v));
    if (colonna == 0)
        Copio(punto);
}

void GrigliaMappa::keyPressEvent(QKeyEvent* evento)
{
    evento->accept();
    if (tipo_ == Tipo::Iniziale || TastoConModificatori(evento))
        return;
    const QChar c = CarattereTasto(evento);
    if (c.isNull()) {
        // The arrows move between cells.
        if (!bloccata_ && evento->key() != Qt::Key_Escape)
            QTableWidget::keyPressEvent(evento);
        return;
    }
    const int r = currentRow();
    const int k = currentColumn();
    if (bloccata_ || r < 0 || k < 0)
        return;
    QString testo = Testo(r, k);
    if (c.isDigit() && c.unicode() < 128) {
        if (testo.size() >= LunghezzaCampo)
            return;
        ImpostoTesto(r, k, testo + c);
    } else if (c == u'\b') {
        testo.chop(1);
        ImpostoTesto(r, k, testo);
        return;
    } else if (c == u' ') {
        ImpostoTesto(r, k, QString());
    } else if (c == u'\r') {
        // Enter goes to column 1, then to the next row, and stays put in the last cell.
        // setCurrentCell fires the signal that formats the cell left.
        if (k + 1 < columnCount())
            setCurrentCell(r, k + 1);
        else if (r + 1 < rowCount())
            setCurrentCell(r + 1, 0);
        return;
    } else {
        return;
    }
    if (k == 0)
        Copio(r);
}

void GrigliaMappa::focusInEvent(QFocusEvent* evento)
{
    QTableWidget::focusInEvent(evento);
    // Typing needs a current cell, so the first entry picks the top left one.
    if (currentRow() < 0 && rowCount() > 0)
        setCurrentCell(0, 0);
    if (evento->reason() != Qt::ActiveWindowFocusReason && evento->reason() != Qt::PopupFocusReason)
        emit Entrata();
}

void GrigliaMappa::focusOutEvent(QFocusEvent* evento)
{
    QTableWidget::focusOutEvent(evento);
    if (evento->reason() == Qt::ActiveWindowFocusReason || evento->reason() == Qt::PopupFocusReason)
        return;
    // Leaving the grid does not change the current cell, so the signal does not fire and the
    // format is applied here.
    if (currentRow() >= 0 && currentColumn() >= 0)
        FormattoCella(currentRow(), currentColumn());
}
