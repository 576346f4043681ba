#include "PaginaValori.h"

#include <Grafica.h>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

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
    for (int k = 0; k < CellePagina; ++k) {
        const int colonna = k / 16;
        const int riga = k % 16;
        auto* e = new QLabel(this);
        e->setObjectName(QStringLiteral("IndEEPROM%1_%2").arg(pagina + 1).arg(k));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
        e->setGeometry(x(120 + 2160 * colonna), y(360 * riga), x(1215), y(285));
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("NomeVar%1_%2").arg(pagina + 1).arg(k));
        c->setReadOnly(true);
        c->setStyleSheet(QStringLiteral("font-weight: bold; background: white;"));
        c->setGeometry(x(1320 + 2160 * colonna), y(360 * riga), x(975), y(285));
        c->installEventFilter(this);
        etichette_[size_t(k)] = e;
        caselle_[size_t(k)] = c;
    }
    setMinimumSize(x(120 + 2160 * 4 + 1320 + 975 + 120), y(360 * 16));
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
    if (evento->type() == QEvent::MouseButtonDblClick) {
        for (int k = 0; k < CellePagina; ++k) {
            if (oggetto == caselle_[size_t(k)]) {
                emit DoppioClic(k);
                return true;
            }
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}
