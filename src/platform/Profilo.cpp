#include "Profilo.h"

#include "ScritturaFile.h"
#include "TestoByte.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Lines of the file, each without its line end; `crlf` tells which end to write.
struct Righe {
    QList<QByteArray> righe;
    bool crlf = true;
};

// The file's descriptor open for reading when it is a settings file at
// all: a regular file of sane size. Anything else reads as an unreadable
// file: a FIFO would hold the open until some writer came, a device (a
// link to /dev/zero) would never end, and a file of megabytes is no
// settings file. The path is looked at before it is opened, as opening a
// device may act on it; -1 when it is not taken.
int aproFileImpostazioni(const QString& path)
{
    const QByteArray nativo = QFile::encodeName(path);
    struct stat stato;
    if (::stat(nativo.constData(), &stato) != 0 || !S_ISREG(stato.st_mode) || stato.st_size > DimensioneMassimaFile)
        return -1;
    // Not blocking, in case something else stands there by now.
    const int fd = ::open(nativo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &stato) != 0 || !S_ISREG(stato.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::optional<QByteArray> LeggoFileImpostazioni(const QString& path)
{
    const int fd = aproFileImpostazioni(path);
    if (fd < 0)
        return std::nullopt;
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // A file that grew past the limit since it was looked at is not taken either.
    QByteArray tutto = f.read(DimensioneMassimaFile + 1);
    if (tutto.size() > DimensioneMassimaFile || f.error() != QFileDevice::NoError)
        return std::nullopt;
    return tutto;
}

namespace {

Righe leggoRighe(const QString& path)
{
    Righe r;
    const std::optional<QByteArray> contenuto = LeggoFileImpostazioni(path);
    if (!contenuto)
        return r;
    const QByteArray& tutto = *contenuto;
    if (tutto.contains('\n') && !tutto.contains("\r\n"))
        r.crlf = false;
    if (tutto.isEmpty())
        return r;
    r.righe = tutto.split('\n');
    if (r.righe.last().isEmpty())
        r.righe.removeLast();  // the file ended with a line end
    for (QByteArray& riga : r.righe)
        if (riga.endsWith('\r'))
            riga.chop(1);
    return r;
}

// The section name when the line is a section header, else a null string.
QString nomeSezione(const QByteArray& riga)
{
    QByteArray t = riga.trimmed();
    if (t.size() < 2 || t.front() != '[')
        return {};
    int chiusa = t.indexOf(']');
    if (chiusa < 0)
        return {};
    return daByte(t.mid(1, chiusa - 1)).trimmed();
}

// Splits "key = value" into its trimmed key and raw value; false for lines
// without "=" or comment lines.
bool divido(const QByteArray& riga, QString* chiave, QByteArray* valore)
{
    QByteArray t = riga.trimmed();
    if (t.isEmpty() || t.front() == ';')
        return false;
    int uguale = t.indexOf('=');
    if (uguale < 0)
        return false;
    *chiave = daByte(t.left(uguale)).trimmed();
    *valore = t.mid(uguale + 1);
    return true;
}

bool uguali(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Why a write may not replace what stands at the path, as an error number;
// 0 when it may. Something other than a settings file (a FIFO, a device, a
// folder, an oversized file) was not taken by the reader, so a file of the
// keys written must not take its place: a fault of the path, as a folder in
// the file's place is.
int erroreSostituzione(const QString& path)
{
    struct stat stato;
    if (::stat(QFile::encodeName(path).constData(), &stato) != 0)
        return 0;
    if (S_ISDIR(stato.st_mode))
        return EISDIR;
    return !S_ISREG(stato.st_mode) || stato.st_size > DimensioneMassimaFile ? EEXIST : 0;
}

}  // namespace

FileProfilo::FileProfilo(const QString& path)
{
    Righe r = leggoRighe(path);
    crlf_ = r.crlf;
    righe_.reserve(r.righe.size());
    for (QByteArray& testo : r.righe)
        righe_.append(Analizzo(std::move(testo)));
}

FileProfilo::Riga FileProfilo::Analizzo(QByteArray testo)
{
    Riga r;
    r.sezione = nomeSezione(testo);
    QByteArray valore;
    r.chiave = r.sezione.isNull() && divido(testo, &r.nome, &valore);
    r.testo = std::move(testo);
    return r;
}

QString FileProfilo::Leggo(const QString& section, const QString& key, const QString& defaultValue) const
{
    // Names match without regard to case: the index holds them case folded.
    // Key lines before the first header belong to no section; of the same
    // key in two blocks of one section the first counts.
    if (!indiceValido_) {
        indice_.clear();
        bool inSezione = false;
        QString sezione;
        for (qsizetype i = 0; i < righe_.size(); ++i) {
            const Riga& r = righe_[i];
            if (!r.sezione.isNull()) {
                inSezione = true;
                sezione = r.sezione.toCaseFolded();
            } else if (r.chiave && inSezione) {
                auto voce = qMakePair(sezione, r.nome.toCaseFolded());
                if (!indice_.contains(voce))
                    indice_.insert(std::move(voce), i);
            }
        }
        indiceValido_ = true;
    }
    const auto trovata = indice_.constFind(qMakePair(section.trimmed().toCaseFolded(), key.trimmed().toCaseFolded()));
    if (trovata == indice_.cend())
        return defaultValue;
    QString chiave;
    QByteArray valore;
    divido(righe_[*trovata].testo, &chiave, &valore);
    QByteArray v = valore.trimmed();
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return daByte(v.left(LunghezzaMassimaValore));
}

void FileProfilo::Scrivo(const QString& section, const QString& key, const QString& value)
{
    // The reader takes off one pair of quotes around a value: a value that
    // is itself quoted goes in one more pair, so it reads back as written.
    QByteArray v = aByte(value);
    const QByteArray nudo = v.trimmed();
    if (nudo.size() >= 2 && (nudo.front() == '"' || nudo.front() == '\'') && nudo.back() == nudo.front())
        v = '"' + v + '"';
    const QByteArray nuova = aByte(key) + '=' + v;

    // The key is written in the first block of its section.
    const QString sezioneCercata = section.trimmed();
    const QString chiaveCercata = key.trimmed();
    qsizetype inizioSezione = -1;  // index of the section header
    qsizetype fineSezione = -1;    // index after the section's last key line
    qsizetype rigaChiave = -1;
    for (qsizetype i = 0; i < righe_.size(); ++i) {
        const Riga& r = righe_[i];
        if (!r.sezione.isNull()) {
            if (inizioSezione >= 0)
                break;
            if (uguali(r.sezione, sezioneCercata)) {
                inizioSezione = i;
                fineSezione = i + 1;
            }
            continue;
        }
        if (inizioSezione < 0 || !r.chiave)
            continue;
        fineSezione = i + 1;
        if (uguali(r.nome, chiaveCercata)) {
            rigaChiave = i;
            break;
        }
    }

    if (rigaChiave >= 0) {
        righe_[rigaChiave] = Analizzo(nuova);
    } else if (inizioSezione >= 0) {
        righe_.insert(fineSezione, Analizzo(nuova));
    } else {
        righe_.append(Analizzo('[' + aByte(section) + ']'));
        righe_.append(Analizzo(nuova));
    }
    indiceValido_ = false;
}

bool FileProfilo::Salvo(const QString& path, ErroreSistema* errore) const
{
    const QByteArray fine = crlf_ ? QByteArray("\r\n") : QByteArray("\n");
    if (const int numero = erroreSostituzione(path)) {
        AnnotoErrore(errore, numero, path);
        return false;
    }
    QByteArray dati;
    for (const Riga& riga : righe_)
        dati += riga.testo + fine;

    return ScrivoFileIntero(path, dati, errore);
}

QString profileString(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue)
{
    return FileProfilo(path).Leggo(section, key, defaultValue);
}

bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value, ErroreSistema* errore)
{
    FileProfilo profilo(path);
    profilo.Scrivo(section, key, value);
    return profilo.Salvo(path, errore);
}

}  // namespace platform
