/*
 * Turns a typed line into calls on the simulated ECU and a text to show. Eseguo splits the line at
 * blanks, takes the first word in either letter case as the command and goes down a chain of
 * tests, where the first match returns; fault settings and memory access go on to two helpers that
 * parse the remaining words. Nothing is remembered between lines here: the state is in the ECU
 * behind the reference. An answer starting with "?" rejects the command as typed, one starting
 * with "!" reports an operation that failed.
 */
#include "Comandi.h"

#include "Centralina.h"

#include <QRegularExpression>

#include <algorithm>
#include <QStringList>

namespace ecusim {

// Kept by hand beside the tests in Eseguo: neither is derived from the other, so a command added
// or renamed there has to be changed here too.
QString Comandi::Aiuto()
{
    return QStringLiteral(
        "status                          kind, line, faults, calibration, download\n"
        "fault <name> on [after N] [times M]\n"
        "fault <name> off                names: no-reply not-ok short garbled late\n"
        "fault off                              garbage stream-stop line-close\n"
        "calibrate first|tps|rpm|lambda|stepper|manual\n"
        "kind AFTM|D_OEM|OEM|Q_AFTM|Q_D_OEM|Q_OEM   power up with that built-in image\n"
        "image <file.VRK>                power up with that image\n"
        "save <file.VRK>                 write the EEPROM as it is now\n"
        "records                         the records of the last download\n"
        "records save <file.S19>         write them as an S-record file\n"
        "boot on|off                     an ECU without software: only a download is answered\n"
        "adapt on|off                    the ECU adapting stepper reset and TPS thresholds\n"
        "peek ee|ram <addr> [n]          n bytes (default 1) in hexadecimal\n"
        "poke ee|ram <addr> <hex>        write bytes\n"
        "power                           power up again from the EEPROM as it is\n"
        "zone 0-5|free                   hold the engine in one working zone\n"
        "send <body>                     send one frame now: STX, the body as typed, ETX\n"
        "help\n"
        "quit");
}

// Gets the words of the whole line, so the fault's name is p[1] and options begin at p[3]. The ECU
// is called only after every option has parsed, so a bad one leaves the fault as it was.
QString Comandi::guasto(const QStringList& p)
{
    if (p.size() == 2 && p[1] == u"off") {
        // Only faults that are on get switched off: for line-close, switching off opens the line
        // again, which an open line does not need.
        for (int i = 0; i < NumeroGuasti; ++i)
            if (c_.guasti().Attivo(Guasto(i)))
                c_.ImpostoGuasto(Guasto(i), false);
        return QStringLiteral("faults: none");
    }
    const std::optional<Guasto> g = p.size() >= 3 ? GuastoDaNome(p[1]) : std::nullopt;
    if (!g || (p[2] != u"on" && p[2] != u"off"))
        return QStringLiteral("? fault <name> on|off [after N] [times M]");
    const bool attivo = p[2] == u"on";
    int dopo = 0, quante = -1;
    // Options come in pairs, in either order: "fault late on after 2 times 3" gives dopo = 2 and
    // quante = 3. A keyword without its number reads an empty word, which fails to parse, and
    // "off" accepts no options.
    for (int i = 3; i < p.size(); i += 2) {
        bool ok = false;
        const int n = p.value(i + 1).toInt(&ok);
        if (!ok || n < 0 || (p[i] != u"after" && p[i] != u"times") || !attivo)
            return QStringLiteral("? fault <name> on [after N] [times M]");
        (p[i] == u"after" ? dopo : quante) = n;
    }
    QString errore;
    if (!c_.ImpostoGuasto(*g, attivo, dopo, quante, &errore))
        return QStringLiteral("! %1").arg(errore);
    return QStringLiteral("faults: %1").arg(c_.guasti().Descrizione());
}

// Eseguo has already checked that there are three words or more and that p[1] is ee or ram, so
// anything but ee means the RAM here. Addresses are decimal: 0x10 is refused.
QString Comandi::memoria(const QStringList& p)
{
    const bool eeprom = p[1] == u"ee";
    bool ok = false;
    const int indirizzo = p[2].toInt(&ok);
    const QByteArray& m = eeprom ? c_.Eeprom() : c_.Ram();
    if (!ok || indirizzo < 0 || indirizzo >= m.size())
        return QStringLiteral("? address 0 to %1").arg(m.size() - 1);
    if (p[0].toLower() == u"peek") {
        const int n = p.size() > 3 ? p[3].toInt(&ok) : 1;
        // The range may end exactly with the memory: in the 512-byte EEPROM, address 510 allows n
        // = 2 (510 + 2 = 512) but not 3.
        if (!ok || n < 1 || indirizzo + n > m.size() || p.size() > 4)
            return QStringLiteral("? peek ee|ram <addr> [n]");
        return QString::fromLatin1(m.mid(indirizzo, n).toHex().toUpper());
    }
    const QByteArray byte = QByteArray::fromHex(p.value(3).toLatin1());
    // fromHex skips characters that are not hexadecimal and accepts an odd number of digits, so
    // the word itself is checked: A1F0 is two bytes, A1F is refused. The condition below tests
    // this before calling Scrivo, so a malformed word writes nothing.
    const bool esadecimale = p.size() == 4 && p[3].size() % 2 == 0
                             && QRegularExpression(QStringLiteral("^[0-9A-Fa-f]+$")).match(p[3]).hasMatch();
    if (!esadecimale || !c_.Scrivo(eeprom, indirizzo, byte))
        return QStringLiteral("? poke ee|ram <addr> <hex>, within the memory");
    return QStringLiteral("poked %1 bytes").arg(byte.size());
}

// Words after the command keep their case, since paths may depend on it. Where a test includes the
// number of words, a wrong number makes it fail and the line goes on down the chain, so a path
// holding blanks does not match "image" or "save".
QString Comandi::Eseguo(const QString& riga, bool* esci)
{
    *esci = false;
    const QStringList p = riga.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (p.isEmpty())
        return {};
    const QString comando = p[0].toLower();
    if (comando == u"quit" || comando == u"exit") {
        *esci = true;
        return QStringLiteral("bye");
    }
    if (comando == u"help")
        return Aiuto();
    if (comando == u"status")
        return c_.Stato();
    if (comando == u"fault")
        return guasto(p);
    if (comando == u"adapt" && p.size() == 2 && (p[1] == u"on" || p[1] == u"off")) {
        c_.ImpostoAdattamento(p[1] == u"on");
        return QStringLiteral("adapt: %1").arg(p[1]);
    }
    if ((comando == u"peek" || comando == u"poke") && p.size() >= 3 && (p[1] == u"ee" || p[1] == u"ram"))
        return memoria(p);
    if (comando == u"zone" && p.size() == 2) {
        const QString z = p[1].toLower();
        if (z == u"free") {
            c_.ImpostoZona(0);
            return QStringLiteral("zone: free");
        }
        // The zone is passed as a character, not a number: '0' holds the engine in zone 0, while
        // the value 0 above frees it.
        if (z.size() == 1 && z[0] >= u'0' && z[0] <= u'5') {
            c_.ImpostoZona(char(z[0].unicode()));
            return QStringLiteral("zone: %1").arg(z);
        }
        return QStringLiteral("? zone 0-5|free");
    }
    if (comando == u"send" && p.size() >= 2) {
        // The body as typed after one blank: a calibration field may hold
        // blanks of its own.
        QString corpo = riga.mid(riga.indexOf(p[0]) + p[0].size() + 1);
        while (corpo.endsWith(u'\n') || corpo.endsWith(u'\r'))
            corpo.chop(1);
        // toLatin1 cannot represent characters from 256 up and would replace them, so such a body
        // is refused instead of being sent altered.
        const bool latino = std::all_of(corpo.cbegin(), corpo.cend(), [](QChar c) { return c.unicode() < 256; });
        if (!latino || !c_.InvioTrama(corpo.toLatin1()))
            return QStringLiteral("? send <body>, without STX or ETX");
        // The two extra characters are STX and ETX: the body "T 1" counts as 5.
        return QStringLiteral("sent %1 characters").arg(corpo.size() + 2);
    }
    if (comando == u"power" && p.size() == 1) {
        c_.Riaccendo();
        return QStringLiteral("powered up again");
    }
    if (comando == u"calibrate" && p.size() == 2) {
        const std::optional<Taratura> t = TaraturaDaNome(p[1]);
        if (!t)
            return QStringLiteral("? calibrate first|tps|rpm|lambda|stepper|manual");
        return c_.AvvioTaratura(*t) ? QStringLiteral("calibration started")
                                    : QStringLiteral("! a calibration or a download is running");
    }
    if (comando == u"kind" && p.size() == 2) {
        const std::optional<Genere> g = GenereDaNome(p[1]);
        if (!g)
            return QStringLiteral("? kind AFTM|D_OEM|OEM|Q_AFTM|Q_D_OEM|Q_OEM");
        // The answer names the kind read back from the ECU after loading, not the word typed.
        c_.CaricoImmagine(ImmagineCampione(*g));
        return QStringLiteral("kind: %1").arg(NomeGenere(c_.GenereAttuale()));
    }
    if (comando == u"image" && p.size() == 2) {
        QString errore;
        // The file is read and checked in full before the ECU is touched, so an unreadable or
        // malformed one leaves the present image running.
        const std::optional<QByteArray> ee = LeggoVRK(p[1], &errore);
        if (!ee)
            return QStringLiteral("! %1: %2").arg(p[1], errore);
        c_.CaricoImmagine(*ee);
        return QStringLiteral("kind: %1").arg(NomeGenere(c_.GenereAttuale()));
    }
    if (comando == u"save" && p.size() == 2) {
        QString errore;
        if (!ScrivoVRK(p[1], c_.Eeprom(), &errore))
            return QStringLiteral("! %1: %2").arg(p[1], errore);
        return QStringLiteral("saved %1").arg(p[1]);
    }
    // Has to come before the plain "records" test further down, which does not look at the other
    // words and would list the records instead.
    if (comando == u"records" && p.size() == 3 && p[1] == u"save") {
        QString errore;
        if (!c_.ScrivoRecord(p[2], &errore))
            return QStringLiteral("! %1: %2").arg(p[2], errore);
        return QStringLiteral("%1 records saved in %2").arg(c_.RecordRicevuti().size()).arg(p[2]);
    }
    if (comando == u"boot" && p.size() == 2 && (p[1] == u"on" || p[1] == u"off")) {
        c_.ImpostoAvvio(p[1] == u"on");
        return c_.Avvio() ? QStringLiteral("boot loader only") : QStringLiteral("software running");
    }
    if (comando == u"records") {
        QStringList r;
        r << QStringLiteral("%1 records").arg(c_.RecordRicevuti().size());
        // Each line is the address as 4 digits, a blank, then the 64 data bytes as 128 digits.
        for (const QByteArray& rec : c_.RecordRicevuti())
            r << QString::fromLatin1(rec.left(2).toHex().toUpper() + ' ' + rec.mid(2).toHex().toUpper());
        return r.join(u'\n');
    }
    return QStringLiteral("? unknown command; help lists them");
}

}  // namespace ecusim
