/*
 * Keeps a switch with two counters for each fault and produces the damaged replies and stray
 * bytes. PerRisposta picks the fault for one request and advances the counters, so it must run
 * once per request; Altero then shapes the reply body without touching that state.
 */
#include "Guasti.h"

#include <QStringList>

namespace ecusim {
namespace {

// Indexed by the value of Guasto, so the order must follow the enumeration.
const char* const Nomi[NumeroGuasti] = {"no-reply",     "not-ok",  "short",       "garbled",   "late",
                                        "wrong-letter", "garbage", "stream-stop", "line-close"};

// Reply faults in the order in which they take precedence.
constexpr Guasto Risposta[] = {Guasto::NessunaRisposta, Guasto::Tardiva, Guasto::NonOk, Guasto::Corta,
                               Guasto::Alterata, Guasto::LetteraSbagliata};

}  // namespace

std::optional<Guasto> GuastoDaNome(const QString& nome)
{
    for (int i = 0; i < NumeroGuasti; ++i)
        if (nome.trimmed().toLower() == QLatin1String(Nomi[i]))
            return Guasto(i);
    return std::nullopt;
}

QString NomeGuasto(Guasto g)
{
    return QString::fromLatin1(Nomi[int(g)]);
}

bool GuastoDiRisposta(Guasto g)
{
    // Relies on the reply faults coming first in the enumeration, with LetteraSbagliata last among
    // them.
    return int(g) <= int(Guasto::LetteraSbagliata);
}

void Guasti::Imposto(Guasto g, bool attivo, int dopo, int quante)
{
    stato_[size_t(g)] = Interruttore{attivo, attivo ? qMax(0, dopo) : 0, attivo ? quante : -1};
    // Zero times means no request at all, but PerRisposta takes a zero count as unlimited, so the
    // fault is switched off here.
    if (attivo && quante == 0)
        stato_[size_t(g)].attivo = false;
}

void Guasti::Spengo()
{
    stato_.fill(Interruttore{});
}

std::optional<Guasto> Guasti::PerRisposta()
{
    std::optional<Guasto> scelto;
    // The loop goes on after a choice so that waiting faults still count this request; only the
    // chosen one uses up a turn. With dopo = 2 and quante = 1, two requests pass, the third is hit
    // and the fault goes off.
    for (const Guasto g : Risposta) {
        Interruttore& s = stato_[size_t(g)];
        if (!s.attivo)
            continue;
        if (s.dopo > 0) {
            --s.dopo;
            continue;
        }
        if (scelto)
            continue;
        scelto = g;
        if (s.quante > 0 && --s.quante == 0)
            s.attivo = false;
    }
    return scelto;
}

QString Guasti::Descrizione() const
{
    QStringList r;
    for (int i = 0; i < NumeroGuasti; ++i) {
        const Interruttore& s = stato_[size_t(i)];
        if (!s.attivo)
            continue;
        QString t = QString::fromLatin1(Nomi[i]);
        if (GuastoDiRisposta(Guasto(i)) && (s.dopo > 0 || s.quante > 0))
            t += QStringLiteral(" (after %1, %2 times)").arg(s.dopo).arg(s.quante);
        r << t;
    }
    return r.isEmpty() ? QStringLiteral("none") : r.join(QStringLiteral(", "));
}

QByteArray Altero(Guasto g, const QByteArray& corpo)
{
    if (corpo.isEmpty())
        return corpo;
    const char lettera = corpo[0];
    QByteArray resto = corpo.mid(1);
    switch (g) {
    case Guasto::NonOk:
        return lettera == 'p' ? QByteArray("pe1") : QByteArray(1, lettera) + "ko";
    case Guasto::Corta:
        // Half is rounded down: "lABCDE" becomes "lAB".
        return QByteArray(1, lettera) + resto.left(resto.size() / 2);
    case Guasto::Alterata:
        // Starts with the first character after the letter: "lA1B2" becomes "l?1?2".
        for (int i = 0; i < resto.size(); i += 2)
            resto[i] = '?';
        return QByteArray(1, lettera) + resto;
    case Guasto::LetteraSbagliata:
        return QByteArray(1, lettera == 'w' ? 'l' : 'w') + resto;
    default:
        return corpo;
    }
}

QByteArray Sporco(int n)
{
    // Explicit lengths matter for the piece that begins with a zero byte, which would otherwise
    // end up empty.
    static const QByteArray pezzi[] = {
        QByteArray("\xFF\xFE\x7F", 3), QByteArray("\r\n"),         QByteArray("zz~"),
        QByteArray("\x03", 1),         QByteArray("\x02Q", 2),     QByteArray("\x00\x80\xC3", 3),
    };
    return pezzi[n % int(std::size(pezzi))];
}

}  // namespace ecusim
