/*
 * Reads one archive table from start to end in make and model order and collects the lines that
 * the choices admit. ElencoArchivio opens the database, walks the table and asks AmmessaInElenco
 * about each card's kind. Failures come back as the text of string 362, so an empty result means
 * success.
 */
#include "ElencoArchivio.h"

#include "ArchiviDB.h"

#include <Applicazione.h>
#include <Database.h>

namespace archivio {

// Kinds 0, 1 and 2 each need their own choice and modelloPrincipale; 5, 6 and 7 are tied to
// modelloGemella instead. Other kinds are not listed.
bool AmmessaInElenco(int tipo, int tipoArchivio, int aftm, int doem, int oem, int modelloPrincipale,
                     int modelloGemella, bool versioneRZT)
{
    const bool a = aftm == 1, d = doem == 1, o = oem == 1, p = modelloPrincipale == 1, g = modelloGemella == 1;
    switch (tipo) {
    case 0: return a && p;
    case 1: return d && p;
    case 2: return o && p;
    case 5:
    case 6:
    case 7:
        // With versioneRZT, kind 6 needs doem and modelloGemella both at 1.
        if (versioneRZT)
            return (tipo == 5 ? a : tipo == 6 ? d : o) && g;
        // Without versioneRZT, kinds 5 to 7 are all listed from DATI whatever the choices, while
        // from EEPROM they need aftm and modelloGemella.
        return tipoArchivio == 2 || (a && g);
    default: return false;
    }
}

QString ElencoArchivio(QList<VoceElenco>& voci, int tipoArchivio, int aftm, int doem, int oem,
                       int modelloPrincipale, int modelloGemella, const QString& fileDB, const Applicazione& app)
{
    voci.clear();
    const QString fallito = app.Testo(362);
    auto db = archivio::AproArchivio(fileDB);
    if (!db)
        return fallito;
    auto rs = db->AproTabella(tipoArchivio == 2 ? QStringLiteral("DATI") : QStringLiteral("EEPROM"));
    // The index gives the make and model order; without it the call fails rather than list the
    // cards unordered.
    if (!rs || !rs->ImpostoIndice(QStringLiteral("PER_MARCAMOD")))
        return fallito;
    bool conTipo = false;
    for (const platform::DefCampo& c : rs->Campi())
        conTipo = conTipo || c.Nome.compare(u"TIPOEE", Qt::CaseInsensitive) == 0;
    for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo()) {
        const QVariant marca = rs->Valore(QStringLiteral("MARCA"));
        const QVariant modello = rs->Valore(QStringLiteral("MODELLO"));
        // A row without make or model is passed over before its kind is read, so a bad kind there
        // does not end the listing.
        if (marca.isNull() || modello.isNull())
            continue;
        // A table from before the kind column lists its cards as AFTM; a
        // kind that is not a number cannot be listed.
        const int tipo = conTipo ? TipoScheda(rs->Valore(QStringLiteral("TIPOEE"))) : 0;
        if (tipo < 0)
            return fallito;
        if (!AmmessaInElenco(tipo, tipoArchivio, aftm, doem, oem, modelloPrincipale, modelloGemella,
                             app.VersioneRZT))
            continue;
        voci.append({RigaElenco(marca.toString(), modello.toString()),
                     rs->Valore(QStringLiteral("FILE")).toString().trimmed(), rs->Riga()});
    }
    // The loop may also have ended on a read error, so the database is asked before the list is
    // called complete.
    if (db->UltimoErrore() != platform::ErroreDB::Nessuno)
        return fallito;
    return QString();
}

}  // namespace archivio
