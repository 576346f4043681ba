#pragma once
// Base of every window the link talks to. A window may close while the link
// still remembers it (a link reset closes every window; a user closes a
// finished one), so the link keeps windows only through Debole<T>, which
// reads as null once the window is gone.
#include <QString>
#include <memory>

class Proprietario {
public:
    Proprietario() = default;
    Proprietario(const Proprietario&) = delete;
    Proprietario& operator=(const Proprietario&) = delete;
    virtual ~Proprietario() = default;

    std::weak_ptr<const int> Vita() const { return vita_; }

private:
    std::shared_ptr<const int> vita_ = std::make_shared<const int>(0);
};

// A weak reference to a window: null when none was set or the window is gone.
template <class T>
class Debole {
public:
    Debole() = default;
    Debole(T* p) : p_(p), vita_(p ? p->Vita() : std::weak_ptr<const int>()) {}
    T* get() const { return vita_.expired() ? nullptr : p_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

private:
    T* p_ = nullptr;
    std::weak_ptr<const int> vita_;
};

// A window that starts exchanges with the ECU: it registers itself as the
// owner of the exchange when it sends, so that the reply time-out can write
// its message and enable it again.
class FinestraScambio : public Proprietario {
public:
    // Text of the window's red label `Segnalazione`.
    virtual void Segnalazione(const QString& testo) = 0;
    // Enables or disables the window.
    virtual void Abilito(bool abilitata) = 0;
};
