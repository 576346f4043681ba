#include "Schede.h"

#include <Database.h>
#include <OrdineTesti.h>
#include <TestoByte.h>

namespace archivio {

using platform::MaiuscoloByte;
using platform::UgualeByte;

namespace {

// Walks the rows whose FILE is `file` (trimmed; letter case aside) in the
// order of index PER_FILE until `cercata` takes one: found then, the table
// on that row.
Ricerca CercoPerFile(platform::Recordset& rs, const QString& file, const std::function<bool()>& cercata)
{
    const QString chiave = ChiaveFile(file);
    if (chiave.isEmpty())
        return Ricerca::Assente;
    // Without the index the seek below would find nothing, and a card that
    // is there would pass for a new one.
    if (!rs.ImpostoIndice(QStringLiteral("PER_FILE")))
        return Ricerca::Fallita;
    // The index keeps the rows of one FILE, case and blanks aside, together.
    for (rs.Cerco({chiave}); !rs.Fine(); rs.Successivo()) {
        if (ChiaveFile(rs.Valore(QStringLiteral("FILE")).toString()) != chiave)
            break;
        if (cercata())
            return Ricerca::Trovata;
    }
    return Ricerca::Assente;
}

}  // namespace

QString ChiaveFile(const QString& file)
{
    return MaiuscoloByte(file.trimmed());
}

int TipoScheda(const QVariant& tipoee)
{
    if (tipoee.isNull())
        return 0;
    const QString t = tipoee.toString().trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && !t.isEmpty() ? n : -1;
}

QString Testo(const platform::Recordset& rs, const char* campo)
{
    return rs.Valore(QString::fromLatin1(campo)).toString().trimmed();
}

QString RigaElenco(const QString& marca, const QString& modello)
{
    return MaiuscoloByte(marca.trimmed()) + u' ' + modello.trimmed();
}

Ricerca CercoScheda(platform::Recordset& rs, const QString& file, const QString& marca, const QString& modello,
                    bool* targaNota)
{
    if (targaNota)
        *targaNota = false;
    return CercoPerFile(rs, file, [&] {
        if (targaNota)
            *targaNota = true;
        return UgualeByte(Testo(rs, "MARCA"), marca) && UgualeByte(Testo(rs, "MODELLO"), modello);
    });
}

VoceElenco VoceDi(const QModelIndex& riga, const QString& file)
{
    const QVariant chiave = riga.data(RuoloChiave);
    return {riga.data().toString(), file, chiave.isValid() ? chiave.toLongLong() : -1};
}

Ricerca CercoVoce(platform::Recordset& rs, const VoceElenco& voce)
{
    // Every search for a card leaves the table in the order of FILE, which
    // its callers go on in; an archive that cannot give that order cannot be
    // searched, whatever the key finds.
    if (!rs.ImpostoIndice(QStringLiteral("PER_FILE")))
        return Ricerca::Fallita;
    if (voce.Chiave < 0 || !rs.TornoARiga(voce.Chiave))
        return Ricerca::Assente;
    const QVariant marca = rs.Valore(QStringLiteral("MARCA"));
    const QVariant modello = rs.Valore(QStringLiteral("MODELLO"));
    const bool stessa = !marca.isNull() && !modello.isNull() && UgualeByte(Testo(rs, "FILE"), voce.File)
                        && UgualeByte(RigaElenco(marca.toString(), modello.toString()), voce.Riga);
    return stessa ? Ricerca::Trovata : Ricerca::Assente;
}

std::optional<QList<VoceElenco>> ElencoSchede(platform::Recordset& rs, const QString& marca, const QString& modello,
                                              const std::function<bool(int tipo)>& ammessa)
{
    QList<VoceElenco> r;
    if (!rs.ImpostoIndice(QStringLiteral("PER_MARCAMOD")))
        return std::nullopt;
    // The texts' keys sort before every text that begins like them, so the
    // seek starts at the first match, and the matches of the make lie
    // together in the index.
    const QString p = platform::ChiaveTesto(marca);
    const QString q = platform::ChiaveTesto(modello);
    for (rs.Cerco({p, q}); !rs.Fine(); rs.Successivo()) {
        const QVariant m = rs.Valore(QStringLiteral("MARCA"));
        const QVariant n = rs.Valore(QStringLiteral("MODELLO"));
        if (m.isNull() || n.isNull())
            continue;
        if (!platform::IniziaCome(m.toString(), p))
            break;
        if (!platform::IniziaCome(n.toString(), q))
            continue;
        const QVariant file = rs.Valore(QStringLiteral("FILE"));
        const int tipo = TipoScheda(rs.Valore(QStringLiteral("TIPOEE")));
        if (file.isNull() || tipo < 0 || !ammessa(tipo))
            continue;
        r.append({RigaElenco(m.toString(), n.toString()), file.toString().trimmed(), rs.Riga()});
    }
    return r;
}

}  // namespace archivio
