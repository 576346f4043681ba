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

std::function<void(const QString&, const QString&)>& effettoMessaggio()
{
    static std::function<void(const QString&, const QString&)> f;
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
    clessidraVisibile = mostra;
    if (effettoClessidra())
        effettoClessidra()(mostra);
}

bool ClessidraVisibile()
{
    return clessidraVisibile;
}

void MessaggioSistema(const QString& testo, const QString& titolo)
{
    if (effettoMessaggio())
        effettoMessaggio()(testo, titolo);
}

void ImpostoMessaggioSistema(std::function<void(const QString&, const QString&)> effetto)
{
    effettoMessaggio() = std::move(effetto);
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
