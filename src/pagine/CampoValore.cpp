/*
 * Edits one numeric parameter and sorts the keys before the line edit sees them. Focus drives the
 * rest: entry announces the box and trims its text, exit runs Normalizzo, which rewrites the text,
 * compares its value with the reference given to Lego and emits Uscita. The look in aspetto_ is
 * also the lock state, so a colour change must respect it.
 */
#include "CampoValore.h"

#include "Valori.h"

#include <TabelleParametri.h>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

bool TastoConModificatori(const QKeyEvent* evento)
{
    const auto m = evento->modifiers();
    if (m & (Qt::ControlModifier | Qt::AltModifier))
        return true;
    // Shift is judged by what it types: on some layouts the digits need it.
    if (m & Qt::ShiftModifier) {
        const QString t = evento->text();
        return !(t.size() == 1 && t.at(0).isPrint());
    }
    return false;
}

QChar CarattereTasto(const QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return u'\r';
    case Qt::Key_Backspace:
        return u'\b';
    case Qt::Key_Escape:
        return QChar(27);
    default:
        break;
    }
    const QString t = evento->text();
    return t.size() == 1 && t.at(0).isPrint() ? t.at(0) : QChar();
}

CampoValore::CampoValore(QWidget* genitore) : QLineEdit(genitore)
{
    setMaxLength(LunghezzaCampo);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    ColoroControllo(this, aspetto_, coloreTesto_);
}

void CampoValore::Lego(DescrIndirizzo* record, std::function<QString()> riferimento)
{
    // The record is borrowed and must outlive its use here; the reference is a function called at
    // each exit, so it can follow a changing value.
    record_ = record;
    riferimento_ = std::move(riferimento);
}

void CampoValore::ImpostoBloccato(bool bloccato)
{
    aspetto_ = bloccato ? Aspetto::Bloccato : Aspetto::Bianco;
    setReadOnly(bloccato);
    ColoroControllo(this, aspetto_, coloreTesto_);
}

void CampoValore::Imbianco()
{
    // Painting a locked box white would make Bloccato false while the line edit is still
    // read-only.
    if (Bloccato())
        return;
    aspetto_ = Aspetto::Bianco;
    ColoroControllo(this, aspetto_, coloreTesto_);
}

void CampoValore::Segno()
{
    if (Bloccato())
        return;
    aspetto_ = Aspetto::Rosso;
    ColoroControllo(this, aspetto_, coloreTesto_);
}

void CampoValore::ImpostoColoreTesto(const char* colore)
{
    // The pointer itself is kept, so the text must last as long as the box, as a literal does.
    coloreTesto_ = colore;
    ColoroControllo(this, aspetto_, coloreTesto_);
}

double CampoValore::Valore() const
{
    return ValoreTesto(text());
}

void CampoValore::AggiornoSuggerimento()
{
    if (record_)
        setToolTip(TestoLimiti(*record_, static_cast<FormaLimiti>(formaLimiti_)));
}

void CampoValore::keyPressEvent(QKeyEvent* evento)
{
    const QChar c = CarattereTasto(evento);
    if (TastoConModificatori(evento)) {
        evento->accept();
        return;
    }
    if (c.isNull()) {
        // Moving the cursor, Delete, Home, End: the box's own business.
        if (!Bloccato() || evento->key() == Qt::Key_Left || evento->key() == Qt::Key_Right
            || evento->key() == Qt::Key_Home || evento->key() == Qt::Key_End)
            QLineEdit::keyPressEvent(evento);
        return;
    }
    evento->accept();
    if (Bloccato() || c == QChar(27))
        return;
    if (c == u'\r') {
        emit Invio();
        return;
    }
    if (c == u' ') {
        clear();
        return;
    }
    // An extra character needs both the page's permission and a place in the record's format; with
    // no record bound, digits and Backspace alone pass.
    const bool ammesso = c.isDigit() || c == u'\b'
                         || (ammessi_.contains(c) && record_ && record_->Formato.contains(c));
    // isDigit also accepts digits of other scripts; the limit of 128 keeps the ASCII ones.
    if (ammesso && c.unicode() < 128)
        QLineEdit::keyPressEvent(evento);
}

void CampoValore::focusInEvent(QFocusEvent* evento)
{
    QLineEdit::focusInEvent(evento);
    // Coming back from another window or a popup is not an entry, so a half-typed text is left
    // alone.
    if (evento->reason() == Qt::ActiveWindowFocusReason || evento->reason() == Qt::PopupFocusReason)
        return;
    emit Entrata();
    if (!Bloccato() && !soloClic_)
        setText(text().trimmed());
    // No text selected on entry: typed digits add to the text.
    end(false);
}

void CampoValore::mousePressEvent(QMouseEvent* evento)
{
    QLineEdit::mousePressEvent(evento);
    if (soloClic_ && !Bloccato())
        setText(text().trimmed());
}

void CampoValore::focusOutEvent(QFocusEvent* evento)
{
    QLineEdit::focusOutEvent(evento);
    if (evento->reason() == Qt::ActiveWindowFocusReason || evento->reason() == Qt::PopupFocusReason)
        return;
    if (!Bloccato() && !senzaUscita_)
        Normalizzo();
}

void CampoValore::Normalizzo()
{
    const double v = Valore();
    // v was read before the text changes, and numbers are compared, not texts: 012 against a
    // reference of 12 leaves the colour alone.
    setText(FormaStandard(v));
    // An equal value leaves the colour as it was: a box that went red stays red.
    if (riferimento_ && v != ValoreTesto(riferimento_()))
        Segno();
    emit Uscita(ValoreTesto(text()));
}
