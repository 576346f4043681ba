/*
 * Keeps one replaceable effect each for the beep, the hourglass and the message box, and calls it
 * when set. With none installed the beep is silent and the message box answers its first button,
 * while the hourglass state is still tracked.
 */
#include "Avvisi.h"

namespace platform {
namespace {

std::function<void()>& effettoBeep()
{
    static std::function<void()> f;
    return f;
}

std::function<void(bool)>& effettoClessidra()
{
    static std::function<void(bool)> f;
    return f;
}

std::function<int(const QString&, const QString&, int)>& effettoMessaggio()
{
    static std::function<int(const QString&, const QString&, int)> f;
    return f;
}

bool clessidraVisibile = false;

}  // namespace

void Beep()
{
    if (effettoBeep())
        effettoBeep()();
}

void Clessidra(bool mostra)
{
    if (mostra == clessidraVisibile)
        return;
    // The state is recorded even without an effect; one installed later is not told of an
    // hourglass already shown.
    clessidraVisibile = mostra;
    if (effettoClessidra())
        effettoClessidra()(mostra);
}

bool ClessidraVisibile()
{
    return clessidraVisibile;
}

int PrimoPulsante(int stile)
{
    // Style 36 is 32 + 4, so the low bits give 4 and the answer 6; style 48 leaves 0 and gives 1.
    return (stile & 15) == 4 ? 6 : 1;
}

int MessaggioSistema(const QString& testo, const QString& titolo, int stile)
{
    if (effettoMessaggio())
        return effettoMessaggio()(testo, titolo, stile);
    return PrimoPulsante(stile);
}

void ImpostoMessaggioSistema(std::function<void(const QString&, const QString&)> effetto)
{
    // Wrapped in the lambda below, an empty function would look installed and throw when called.
    if (!effetto) {
        effettoMessaggio() = nullptr;
        return;
    }
    effettoMessaggio() = [effetto = std::move(effetto)](const QString& testo, const QString& titolo, int stile) {
        effetto(testo, titolo);
        return PrimoPulsante(stile);
    };
}

void ImpostoMessaggioSistema(std::function<int(const QString&, const QString&, int)> effetto)
{
    effettoMessaggio() = std::move(effetto);
}

void ImpostoMessaggioSistema(std::nullptr_t)
{
    effettoMessaggio() = nullptr;
}

void ImpostoBeep(std::function<void()> effetto)
{
    effettoBeep() = std::move(effetto);
}

void ImpostoClessidra(std::function<void(bool)> effetto)
{
    effettoClessidra() = std::move(effetto);
}

}  // namespace platform
