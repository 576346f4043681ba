#include "Messaggio.h"

#include "Applicazione.h"
#include "CaricoBitmap.h"
#include "EtichettaFile.h"
#include "Facce.h"
#include "RiprendoLavoro.h"

#include <Grafica.h>

#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

namespace {

// Design measures, in twips.
constexpr int LarghezzaFinestra = 4965;
constexpr int AltezzaFinestra = 1815;
// The client area of the design height (the caption and borders take the rest).
constexpr int AltezzaInterna = 1425;
constexpr int DistanzaTasti = 1000;  // from the window's bottom edge to the buttons' top
constexpr int LarghezzaTasto = 1095;
constexpr int AltezzaTasto = 375;

QWidget* FinestraPrincipale(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<QMainWindow*>(p))
            return p;
    return w ? w->window() : nullptr;
}

}  // namespace

Messaggio::Messaggio(Applicazione& app, QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), app_(app)
{
    setObjectName(QStringLiteral("Messaggio"));
    setAutoFillBackground(true);
    QPalette bianco = palette();
    bianco.setColor(QPalette::Window, Qt::white);
    setPalette(bianco);
    setFixedSize(platform::TwipsX(LarghezzaFinestra, *this), platform::TwipsY(AltezzaInterna, *this));

    Immagine = new QLabel(this);
    Immagine->setObjectName(QStringLiteral("Immagine"));
    Immagine->setGeometry(platform::TwipsX(120, *this), platform::TwipsY(240, *this),
                          platform::TwipsX(495, *this), platform::TwipsY(495, *this));
    Immagine->setAlignment(Qt::AlignCenter);

    Segnalazione = new QLabel(this);
    Segnalazione->setObjectName(QStringLiteral("Segnalazione"));
    Segnalazione->setTextFormat(Qt::PlainText);
    Segnalazione->setWordWrap(true);
    Segnalazione->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Three lines must fit above the buttons; the system font is taller than
    // the one the design measures were taken with.
    QFont carattere = Segnalazione->font();
    carattere.setPointSizeF(9);
    Segnalazione->setFont(carattere);
    QPalette rosso = Segnalazione->palette();
    rosso.setColor(QPalette::WindowText, Qt::red);
    Segnalazione->setPalette(rosso);
    Segnalazione->setGeometry(platform::TwipsX(825, *this), platform::TwipsY(120, *this),
                              platform::TwipsX(4005, *this), 0);

    // Button faces: Yes 119, Cancel 121, Abort 123, OK 125, Ignore 127, Retry 129, No 131.
    TastoOK = CreoTasto("TastoOK", 125, 1);
    TastoCancel = CreoTasto("TastoCancel", 121, 2);
    TastoAbort = CreoTasto("TastoAbort", 123, 3);
    TastoRetry = CreoTasto("TastoRetry", 129, 4);
    TastoIgnore = CreoTasto("TastoIgnore", 127, 5);
    TastoYes = CreoTasto("TastoYes", 119, 6);
    TastoNo = CreoTasto("TastoNo", 131, 7);
}

QPushButton* Messaggio::CreoTasto(const char* nome, int faccia, int risposta)
{
    // The program's buttons: Enter presses one only alone (the Enter rule),
    // never with Shift, Ctrl or Alt as a dialog's own buttons would.
    QPushButton* t = ::CreoTasto(app_, this, QString::fromLatin1(nome), QString(), faccia);
    t->resize(platform::TwipsX(LarghezzaTasto, *this), platform::TwipsY(AltezzaTasto, *this));
    t->hide();
    t->setEnabled(false);
    connect(t, &QPushButton::clicked, this, [this, risposta] {
        app_.RispostaMessaggio = risposta;
        done(risposta);
    });
    return t;
}

void Messaggio::Preparo(const TestoFile& testo, int stile, const QString& titolo, int posizione,
                        const QWidget* principale)
{
    testo_ = testo;
    stile_ = stile;
    setWindowTitle(titolo);
    MostroTestoFile(Segnalazione, testo);
    Segnalazione->resize(Segnalazione->width(), Segnalazione->heightForWidth(Segnalazione->width()));

    QList<QPushButton*> tasti;
    switch (stile & 15) {
    case 1: tasti = {TastoOK, TastoCancel}; break;
    case 2: tasti = {TastoAbort, TastoRetry, TastoIgnore}; break;
    case 3: tasti = {TastoYes, TastoNo, TastoCancel}; break;
    case 4: tasti = {TastoYes, TastoNo}; break;
    case 5: tasti = {TastoRetry, TastoCancel}; break;
    default: tasti = {TastoOK}; break;  // 0, and any style that names no set
    }

    // A text too long for the design height would run under the buttons:
    // the window grows by what is missing, the buttons keeping their distance
    // from its bottom edge. Up to three lines the design size holds.
    const int dalFondo = platform::TwipsY(DistanzaTasti - (AltezzaFinestra - AltezzaInterna), *this);
    const int serve = Segnalazione->y() + Segnalazione->height() + platform::TwipsY(60, *this) + dalFondo;
    if (serve > height())
        setFixedHeight(serve);

    const int n = int(tasti.size());
    for (int k = 1; k <= n; ++k) {
        QPushButton* t = tasti[k - 1];
        t->move(width() * k / (n + 1) - t->width() / 2, height() - dalFondo);
        t->show();
        t->setEnabled(true);
    }
    tasti.first()->setFocus();

    int bitmap = 0;
    switch (stile & 240) {
    case 16: bitmap = 5004; break;
    case 32: bitmap = 5005; break;
    case 48: bitmap = 5006; break;
    case 64: bitmap = 5007; break;
    }
    Immagine->clear();
    if (bitmap)
        CaricoBitmap(bitmap, Immagine);

    // Only the main window's size counts; the grid is laid from its corner.
    QPoint angolo(platform::TwipsX(60, *this), platform::TwipsY(345, *this));
    if (principale) {
        const QRect p = principale->frameGeometry();
        const int MW = p.width(), MH = p.height(), w = width(), h = height();
        const int sinistra[3] = {0, MW / 2 - w / 2, MW - w};
        const int alto[3] = {0, MH / 2 - h / 2, MH - h};
        if (posizione >= 0 && posizione <= 8)
            angolo = QPoint(sinistra[posizione % 3], alto[posizione / 3]);
        angolo += p.topLeft();
    }
    move(angolo);
}

bool Messaggio::StessoAvviso(const TestoFile& testo, int stile, const QString& titolo) const
{
    return testo == testo_ && stile == stile_ && titolo == windowTitle();
}

QPushButton* Messaggio::TastoDiUscita() const
{
    if (TastoCancel->isVisible())
        return TastoCancel;
    if (TastoOK->isVisible() && !TastoYes->isVisible() && !TastoAbort->isVisible()
        && !TastoRetry->isVisible())
        return TastoOK;
    return nullptr;
}

void Messaggio::reject()
{
    if (QPushButton* t = TastoDiUscita())
        t->click();
}

void Messaggio::closeEvent(QCloseEvent* evento)
{
    evento->ignore();
    if (QPushButton* t = TastoDiUscita())
        t->click();
}

int MostroMessaggio(Applicazione& app, QWidget* chiamante, const TestoFile& testo, int stile,
                    const QString& titolo, int posizione)
{
    // A box closed by anything but its buttons (a link reset closes the
    // windows of the ECU) answers nothing, never a stale answer.
    app.RispostaMessaggio = 0;
    QPointer<Messaggio> box = new Messaggio(app, chiamante);
    // A box goes or stays with its window at a link loss: one asked by the
    // main window goes; a box of the serial dialog stays.
    const QWidget* finestra = chiamante ? chiamante->window() : nullptr;
    if (!finestra || qobject_cast<const QMainWindow*>(finestra))
        app.Aperte.Apro(box);
    else
        app.Aperte.AproSopra(box, finestra);
    box->Preparo(testo, stile, titolo, posizione, FinestraPrincipale(chiamante));
    box->exec();
    delete box.data();
    return app.RispostaMessaggio;
}

void MostroAvviso(Applicazione& app, QWidget* chiamante, const TestoFile& testo, int stile, const QString& titolo,
                  int posizione)
{
    // One failure may be said twice before the user has read it (a write
    // that fails again as the link drops): a second notice would stand
    // exactly over the first, and the first OK would seem to do nothing.
    for (QObject* o : app.Aperte.Restano()) {
        auto* aperto = qobject_cast<Messaggio*>(o);
        if (aperto && !aperto->isModal() && aperto->isVisible() && aperto->StessoAvviso(testo, stile, titolo)) {
            aperto->raise();
            aperto->activateWindow();
            return;
        }
    }
    auto* box = new Messaggio(app, chiamante);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    // One of the windows that stay: usable through a new ECU's read, and
    // the keys come back to it when a window over it closes.
    app.Aperte.Apro(box, FinestreAperte::Uso::File);
    QWidget* principale = FinestraPrincipale(chiamante);
    box->Preparo(testo, stile, titolo, posizione, principale);
    // Closed, it had the keys: they go where the work resumes (the initial
    // read's OK that waits, a window over the main window, or the main
    // window), not where the window system would drop them.
    QObject::connect(box, &QDialog::finished, box, [&app, principale = QPointer<QWidget>(principale)] {
        RiprendoLavoro(app.Aperte, principale);
    });
    box->show();
}
