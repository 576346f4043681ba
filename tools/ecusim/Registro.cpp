/*
 * Keeps the log entries in memory in the order they were added and writes them as text. An added
 * entry is stored first and then passed to the output function, if one is set, in the form testo
 * gives it.
 */
#include "Registro.h"

namespace ecusim {

char Voce::lettera() const
{
    if (genere != Ricevuta && genere != Inviata)
        return 0;
    return dati.size() >= 2 ? dati[1] : char(0);
}

// A plain '<' is spelled <3c>, so it cannot be mistaken for the start of a spelled-out byte.
QString Leggibile(const QByteArray& dati)
{
    QString r;
    r.reserve(dati.size());
    for (const char c : dati) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0x02)
            r += QStringLiteral("<STX>");
        else if (b == 0x03)
            r += QStringLiteral("<ETX>");
        else if (b < 0x20 || b >= 0x7F || b == '<')
            r += QStringLiteral("<%1>").arg(b, 2, 16, QLatin1Char('0'));
        else
            r += QLatin1Char(c);
    }
    return r;
}

QString Voce::testo() const
{
    // Indexed by `genere`, so the order must follow the enum.
    static const char* const sigle[] = {"RX", "TX", "RX record", "RX scarto", "TX sporco", "--"};
    const QString tempo = QStringLiteral("%1.%2")
                              .arg(ms / 1000, 6)
                              .arg(ms % 1000, 3, 10, QLatin1Char('0'));
    const QString corpo = genere == Evento ? QString::fromLatin1(dati) : Leggibile(dati);
    return tempo + QStringLiteral("  ") + QString::fromLatin1(sigle[genere]) + QStringLiteral("  ") + corpo;
}

void Registro::aggiungo(qint64 ms, Voce::Genere genere, const QByteArray& dati)
{
    // Dropping half at once keeps the costly shift rare; dropping one entry at a time would shift
    // the list on every addition.
    if (voci_.size() >= Massimo)
        voci_.remove(0, Massimo / 2);
    voci_.append(Voce{ms, genere, dati});
    if (uscita_)
        uscita_(voci_.constLast().testo());
}

QList<Voce> Registro::filtro(Voce::Genere genere, char lettera) const
{
    QList<Voce> r;
    for (const Voce& v : voci_)
        if (v.genere == genere && (lettera == 0 || v.lettera() == lettera))
            r.append(v);
    return r;
}

}  // namespace ecusim
