// The helper of bench/kill-archivio: files images under cards and deletes
// cards in a loop, as the save's last step and the delete do, until it is
// killed; then checks what a kill left.
//
//   archivio_kill prepara <folder>          creates the archive
//   archivio_kill lavoro <folder> <seed>    files and deletes until killed
//   archivio_kill verifica <folder>         checks the archive; exit 0 when sound
//
// An image of generation g holds byte i = (g + i) mod 256, so a check can
// tell a whole image (one g throughout) from a mixed or cut one.
#include <Archiviazione.h>
#include <ArchiviDB.h>
#include <Cartelle.h>
#include <Schede.h>

#include <Database.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cctype>
#include <cstdio>

using namespace archivio;

namespace {

const QString NomeDB = QStringLiteral("ARCHIVIO.MDB");
const char* const Marche[] = {"FIAT", "Opel", "RENAULT"};
const char* const Modelli[] = {"PUNTO", "Astra"};
constexpr int Targhe = 12;

QByteArray Immagine(int generazione)
{
    QByteArray t;
    for (int riga = 0; riga < 32; ++riga) {
        QByteArray r;
        for (int i = 0; i < 16; ++i)
            r.append(char((generazione + riga * 16 + i) & 0xFF));
        t += r.toHex().toUpper() + "\r\n";
    }
    return t;
}

// Whether the file holds one whole image.
bool ImmagineIntera(const QString& percorso, QString* perche)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        *perche = QStringLiteral("missing");
        return false;
    }
    const QByteArray t = f.readAll();
    if (t.size() != 1088) {
        *perche = QStringLiteral("%1 bytes").arg(t.size());
        return false;
    }
    QByteArray byte;
    for (int riga = 0; riga < 32; ++riga) {
        const QByteArray r = t.mid(riga * 34, 34);
        if (!r.endsWith("\r\n")) {
            *perche = QStringLiteral("line %1 not ended").arg(riga);
            return false;
        }
        for (char c : r.left(32))
            if (!std::isxdigit(static_cast<unsigned char>(c))) {
                *perche = QStringLiteral("line %1 not hexadecimal").arg(riga);
                return false;
            }
        byte += QByteArray::fromHex(r.left(32));
    }
    for (int i = 1; i < byte.size(); ++i)
        if (quint8(byte[i]) != quint8(byte[0] + i)) {
            *perche = QStringLiteral("mixed image");
            return false;
        }
    return true;
}

int Lavoro(const QString& cartella, quint32 seme)
{
    QRandomGenerator caso(seme);
    auto db = platform::Database::Apro(cartella + QStringLiteral("/ARCHIVI/") + NomeDB);
    if (!db)
        return 2;
    auto rs = db->AproTabella(QStringLiteral("EEPROM"));
    for (int generazione = int(seme);; ++generazione) {
        const QString marca = QString::fromLatin1(Marche[caso.bounded(3)]);
        const QString modello = QString::fromLatin1(Modelli[caso.bounded(2)]);
        const QString targa = QStringLiteral("AB%1").arg(caso.bounded(Targhe));
        if (caso.bounded(3) == 0) {
            if (CercoScheda(*rs, targa, marca, modello) == archivio::Ricerca::Trovata)
                CancelloScheda(*db, *rs, cartella, Genere::Immagine, marca, modello, targa);
        } else {
            const QStringList scheda{marca, modello, QStringLiteral("2004"), QStringLiteral("188A4000"),
                                     QStringLiteral("AFTM"), QString(), QString(), QString()};
            ArchivioImmagine(*db, *rs, cartella, scheda, targa, QStringLiteral("0"), Immagine(generazione), true);
        }
    }
}

int Verifica(const QString& cartella)
{
    const QString file = cartella + QStringLiteral("/ARCHIVI/") + NomeDB;
    auto db = platform::Database::Apro(file);
    if (!db) {
        std::printf("archive cannot be opened\n");
        return 1;
    }
    const QString integrita = db->ControlloIntegrita();
    if (integrita != u"ok") {
        std::printf("integrity check: %s\n", qPrintable(integrita));
        return 1;
    }
    int errori = 0, senzaFile = 0, righe = 0;
    auto rs = db->AproTabella(QStringLiteral("EEPROM"));
    struct Riga {
        QString marca, modello, targa;
    };
    QList<Riga> orfane;
    for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo()) {
        ++righe;
        const Riga r{Testo(*rs, "MARCA"), Testo(*rs, "MODELLO"), Testo(*rs, "FILE")};
        const auto percorso = FileScheda(cartella, Genere::Immagine, r.marca, r.modello, r.targa);
        QString perche;
        if (!percorso) {
            std::printf("row %s/%s/%s: no path\n", qPrintable(r.marca), qPrintable(r.modello), qPrintable(r.targa));
            ++errori;
        } else if (!QFileInfo::exists(*percorso)) {
            orfane << r;
        } else if (!ImmagineIntera(*percorso, &perche)) {
            std::printf("%s: %s\n", qPrintable(*percorso), qPrintable(perche));
            ++errori;
        }
    }
    // A kill between the file's removal and the commit leaves a row
    // without its file: deleting it again must work.
    for (const Riga& r : orfane) {
        ++senzaFile;
        if (CercoScheda(*rs, r.targa, r.marca, r.modello) != archivio::Ricerca::Trovata
            || CancelloScheda(*db, *rs, cartella, Genere::Immagine, r.marca, r.modello, r.targa) != 0) {
            std::printf("row %s without its file cannot be deleted\n", qPrintable(r.targa));
            ++errori;
        }
    }
    // Images without a row are left by a kill between the file and the
    // commit of a new card: harmless, counted.
    int senzaRiga = 0;
    for (QDirIterator it(cartella + QStringLiteral("/ARCHIVI/EEPROM"), {QStringLiteral("*.VRK")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo f(it.next());
        const QString modello = f.dir().dirName();
        QDir su = f.dir();
        su.cdUp();
        if (CercoScheda(*rs, f.completeBaseName(), su.dirName(), modello) != archivio::Ricerca::Trovata)
            ++senzaRiga;
    }
    std::printf("rows %d, rows without file (deleted again) %d, images without row %d, faults %d\n", righe,
                senzaFile, senzaRiga, errori);
    return errori == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 3 && a[1] == u"prepara")
        return CreoArchivioEEPROM(a[2], NomeDB) ? 0 : 2;
    if (a.size() >= 4 && a[1] == u"lavoro")
        return Lavoro(a[2], a[3].toUInt());
    if (a.size() >= 3 && a[1] == u"verifica")
        return Verifica(a[2]);
    std::fprintf(stderr, "usage: archivio_kill prepara|lavoro|verifica <folder> [seed]\n");
    return 2;
}
