/*
 * Checks a typed access code against a salted PBKDF2 hash and builds such hash settings.
 * ChiaveAccesso picks the setting text, CodiceValido splits and validates it, and Derivo computes
 * the hash that Uguali compares with the stored one. CreoChiave uses the same derivation, so a
 * setting it makes matches the code it was made from as long as the round count is within the
 * accepted bounds.
 */
#include "Accesso.h"

#include <Profilo.h>

#include <QLibrary>
#include <QStringList>

#include <openssl/evp.h>
#include <openssl/opensslv.h>

namespace {
const QString Formato = QStringLiteral("pbkdf2-sha256");
// In bytes; the setting holds it as 64 hexadecimal digits.
constexpr int LunghezzaHash = 32;
// Bounds that keep a hand-edited setting from stalling the program.
constexpr int GiriMinimi = 1000;
constexpr int GiriMassimi = 10'000'000;

// The built-in codes, as hashes only.
const QString PredefinitaEEPROM = QStringLiteral(
    "pbkdf2-sha256$100000$D4175BCC99E6D803E7A10456269D15F5$"
    "8EA7B116FF61DA9D4D0F2CDE0AE042C47C39380105643AE56451F3D37E187124");
const QString PredefinitaRAM = QStringLiteral(
    "pbkdf2-sha256$100000$67BE2905AC66A46C65130B43C3149B99$"
    "407D21A64252293239C4644FEE6568C537058FF36F9A44284D61A0F48226BABF");

// PBKDF2-HMAC-SHA256 by libcrypto, loaded at the first code checked rather
// than with the program: a code is asked for seldom, the program starts
// every time. Empty when the library cannot be loaded (then no code opens).
QByteArray Derivo(const QString& parola, const QByteArray& sale, int giri)
{
    using Pbkdf2 = decltype(&PKCS5_PBKDF2_HMAC);
    using Sha256 = decltype(&EVP_sha256);
    // The statics are set up once, at the first call. A failed load is therefore remembered too,
    // and is not tried again during the run.
    static QLibrary crypto(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
    static const auto pbkdf2 = reinterpret_cast<Pbkdf2>(crypto.resolve("PKCS5_PBKDF2_HMAC"));
    static const auto sha256 = reinterpret_cast<Sha256>(crypto.resolve("EVP_sha256"));
    if (!pbkdf2 || !sha256)
        return {};
    // Trimming and upper-casing happen here, so checking and creating treat a code alike and
    // letter case does not matter.
    QByteArray codice = parola.trimmed().toUpper().toUtf8();
    QByteArray chiave(LunghezzaHash, '\0');
    const bool fatto = pbkdf2(codice.constData(), int(codice.size()),
                              reinterpret_cast<const unsigned char*>(sale.constData()), int(sale.size()), giri,
                              sha256(), LunghezzaHash, reinterpret_cast<unsigned char*>(chiave.data()))
                       == 1;
    // Overwrites the local copy of the code before its memory is released.
    codice.fill('\0');
    return fatto ? chiave : QByteArray();
}

bool Uguali(const QByteArray& a, const QByteArray& b)
{
    // An empty array is what Derivo returns on failure, so it must never count as a match.
    if (a.isEmpty() || a.size() != b.size())
        return false;
    // Differences are gathered over the full length instead of stopping at the first, so the time
    // taken does not tell how many bytes agree.
    unsigned char diverso = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diverso |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diverso == 0;
}

bool Esadecimale(const QString& testo)
{
    for (QChar c : testo)
        if (!c.isDigit() && !(c.toUpper() >= u'A' && c.toUpper() <= u'F'))
            return false;
    // Two digits make a byte, so an odd count is refused, as is an empty field.
    return !testo.isEmpty() && testo.size() % 2 == 0;
}
}  // namespace

QString ChiaveAccesso(const QString& fileImpostazioni, VistaProtetta vista)
{
    const bool ee = vista == VistaProtetta::EEPROM;
    const QString chiave = platform::profileString(fileImpostazioni, QStringLiteral("ACCESSO"),
                                                   ee ? QStringLiteral("ChiaveEEPROM") : QStringLiteral("ChiaveRAM"),
                                                   QString());
    // A key that is present but blank counts as absent and gives the default.
    if (!chiave.trimmed().isEmpty())
        return chiave.trimmed();
    return ee ? PredefinitaEEPROM : PredefinitaRAM;
}

bool CodiceValido(const QString& parola, const QString& chiave)
{
    const QStringList parti = chiave.trimmed().split(u'$');
    if (parti.size() != 4 || parti[0].compare(Formato, Qt::CaseInsensitive) != 0)
        return false;
    bool ok = false;
    const int giri = parti[1].toInt(&ok);
    // All fields are checked before any derivation, as the round count decides how long that
    // takes.
    if (!ok || giri < GiriMinimi || giri > GiriMassimi || !Esadecimale(parti[2]) || !Esadecimale(parti[3])
        || parti[3].size() != 2 * LunghezzaHash)
        return false;
    const QByteArray sale = QByteArray::fromHex(parti[2].toLatin1());
    const QByteArray atteso = QByteArray::fromHex(parti[3].toLatin1());
    if (parola.trimmed().isEmpty())
        return false;
    QByteArray calcolato = Derivo(parola, sale, giri);
    const bool valido = Uguali(calcolato, atteso);
    calcolato.fill('\0');
    return valido;
}

QString CreoChiave(const QString& parola, const QByteArray& sale, int giri)
{
    // If the derivation fails the last field stays empty, and CodiceValido refuses such a setting.
    return Formato + u'$' + QString::number(giri) + u'$' + QString::fromLatin1(sale.toHex().toUpper()) + u'$'
           + QString::fromLatin1(Derivo(parola, sale, giri).toHex().toUpper());
}
