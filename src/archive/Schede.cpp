#include "Schede.h"

#include <Database.h>
#include <TestoByte.h>

namespace archivio {

using platform::MaiuscoloByte;
using platform::UgualeByte;

namespace {

// Text whose case folding the database's own order follows (ASCII letters);
// only for such a key does the index keep every match in one run.
bool SoloAscii(const QString& t)
{
    for (QChar c : t)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Walks the rows whose FILE is `file` (trimmed; letter case aside) in the
// order of index PER_FILE until `cercata` takes one: true then, the table
// on that row.
bool CercoPerFile(platform::Recordset& rs, const QString& file, const std::function<bool()>& cercata)
{
    const QString chiave = MaiuscoloByte(file.trimmed());
    if (chiave.isEmpty() || !rs.ImpostoIndice(QStringLiteral("PER_FILE")))
        return false;
    const bool contiguo = SoloAscii(chiave);
    for (rs.Cerco({chiave}); !rs.Fine(); rs.Successivo()) {
        if (!UgualeByte(rs.Valore(QStringLiteral("FILE")).toString(), chiave)) {
            if (contiguo)
                break;
            continue;
        }
        if (cercata())
            return true;
    }
    return false;
}

}  // namespace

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

bool CercoScheda(platform::Recordset& rs, const QString& file, const QString& marca, const QString& modello,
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

bool CercoVoce(platform::Recordset& rs, const QString& riga, const QString& file)
{
    return CercoPerFile(rs, file, [&] {
        const QVariant marca = rs.Valore(QStringLiteral("MARCA"));
        const QVariant modello = rs.Valore(QStringLiteral("MODELLO"));
        return !marca.isNull() && !modello.isNull()
               && UgualeByte(RigaElenco(marca.toString(), modello.toString()), riga);
    });
}

QList<VoceElenco> ElencoSchede(platform::Recordset& rs, const QString& marca, const QString& modello,
                               const std::function<bool(int tipo)>& ammessa)
{
    QList<VoceElenco> r;
    if (!rs.ImpostoIndice(QStringLiteral("PER_MARCAMOD")))
        return r;
    const QString p = MaiuscoloByte(marca.trimmed());
    const QString q = MaiuscoloByte(modello.trimmed());
    // The capitals of the single-byte set come before their small letters,
    // so the seek on the upper-cased key starts before every match.
    const bool contiguo = SoloAscii(p);
    for (rs.Cerco({p, q}); !rs.Fine(); rs.Successivo()) {
        const QVariant m = rs.Valore(QStringLiteral("MARCA"));
        const QVariant n = rs.Valore(QStringLiteral("MODELLO"));
        if (m.isNull() || n.isNull())
            continue;
        if (!MaiuscoloByte(m.toString().trimmed()).startsWith(p)) {
            if (contiguo)
                break;
            continue;
        }
        if (!MaiuscoloByte(n.toString().trimmed()).startsWith(q))
            continue;
        const QVariant file = rs.Valore(QStringLiteral("FILE"));
        const int tipo = TipoScheda(rs.Valore(QStringLiteral("TIPOEE")));
        if (file.isNull() || tipo < 0 || !ammessa(tipo))
            continue;
        r.append({RigaElenco(m.toString(), n.toString()), file.toString().trimmed()});
    }
    return r;
}

}  // namespace archivio
