#pragma once
// The order in which Enter moves the focus through a page: for each control
// the control that comes next, possibly chosen at the time of the key. When
// the next control cannot take the focus (hidden or disabled) the focus
// stays where it is.
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

class OrdineInvio : public QObject {
public:
    using Prossimo = std::function<QWidget*()>;
    explicit OrdineInvio(QObject* genitore = nullptr) : QObject(genitore) {}

    // `da` is a control with the signal Invio().
    template <class Controllo>
    void Aggiungo(Controllo* da, Prossimo a)
    {
        connect(da, &Controllo::Invio, this, [a = std::move(a)] { Sposto(a()); });
    }
    template <class Controllo>
    void Aggiungo(Controllo* da, QWidget* a)
    {
        QPointer<QWidget> p(a);
        Aggiungo(da, Prossimo([p] { return p.data(); }));
    }

    // Gives `a` the focus when it can take it; true when it did.
    static bool Sposto(QWidget* a);
    // The first control of `pagina` in the Tab order that can take the
    // focus now (shown and enabled within its window); null for none.
    static QWidget* Primo(QWidget* pagina);
};
