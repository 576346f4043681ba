/*
 * Turns an archived hexadecimal text into 512 bytes, adapts them to the connected ECU and sends
 * them as a chain of acknowledged blocks. The click does its checks before the first block goes
 * out, then keeps the image in ImmagineEEProg and the position in the link's IndirizzoCorrente and
 * ByteRimanenti. From there a positive reply triggers the next block, and Fine closes the exchange
 * on either outcome. The window is disabled before the first send and enabled again by Fine.
 */
#include "Programma.h"

#include "ArchiviDB.h"
#include "RiquadroScheda.h"
#include "Schede.h"

#include <Applicazione.h>
#include <Avvisi.h>
#include <CodiceEE.h>
#include <Collegamento.h>
#include <Finestre.h>
#include <ImmagineEE.h>
#include <LetturaFile.h>
#include <MotivoErrore.h>
#include <Numeri.h>
#include <TestoByte.h>
#include <Trame.h>

#include <QLabel>
#include <QLineEdit>

namespace archivio {

namespace {

constexpr FormaFinestra Forma{"Programma", Genere::Immagine, false, true, 301,
                              "TastoProg", Qt::Key_F1, "F1", 113, true};
// The eight bytes of the identifier code.
constexpr int ByteCodice[8] = {46, 47, 182, 183, 184, 250, 251, 368};

}  // namespace

std::optional<QByteArray> LeggoImmagineArchivio(const QByteArray& testo, DifettoImmagine* difetto)
{
    auto rifiuto = [difetto](DifettoImmagine d) {
        if (difetto)
            *difetto = d;
        return std::nullopt;
    };
    if (testo.size() != 32 * 34)
        return rifiuto(DifettoImmagine::Lunghezza);
    QByteArray cifre;
    for (int riga = 0; riga < 32; ++riga) {
        const QByteArray r = testo.mid(34 * riga, 34);
        if (!r.endsWith("\r\n"))
            return rifiuto(DifettoImmagine::Cifre);
        cifre += r.left(32);
    }
    // 32 lines of 32 digits make 1024 digits, hence 512 bytes; any other size means the text did
    // not convert.
    const QByteArray byte = platform::ByteDaHex(QString::fromLatin1(cifre));
    if (byte.size() != 512)
        return rifiuto(DifettoImmagine::Cifre);
    if (difetto)
        *difetto = DifettoImmagine::Nessuno;
    return byte;
}

std::optional<QByteArray> PreparoImmagine(QByteArray b, int tipo, int gemella, const QString& codiceEcu)
{
    // Read as unsigned: a plain char holding 0xFF can be -1 and would then not equal 0xFF.
    auto u = [&b](int i) { return quint8(b[i]); };
    if (u(88) == 0xFF || u(89) == 0xFF) {
        // The order matters: old byte 86 is saved in 88 and 89 before 86 is overwritten, and 87
        // then takes it from 88. Bytes 86 to 89 holding 10, 20, FF, FF become 20, 10, 10, 10.
        b[88] = b[86];
        b[89] = b[86];
        b[86] = b[87];
        b[87] = b[88];
    }
    const auto immagine = ImmagineEE::DaByte(b);
    if (!immagine)
        return std::nullopt;
    QString codice = EstraggoCodiceEE(*immagine);
    const int k = ClassificoCodice(codice, 0);
    // The same numbering as TIPOEE, 5 times the family plus the kind: byte 319 equal to 0x0B with
    // k = 1 gives 6, which a kind 1 ECU of family 1 accepts.
    const int tipoImmagine = 5 * (u(319) == 0x0B ? 1 : 0) + k;
    switch (tipo) {
    case 0:
        if (tipoImmagine != 5 * gemella)
            return std::nullopt;
        return b;
    case 1:
        if (tipoImmagine != 5 * gemella + 1 && tipoImmagine != 5 * gemella)
            return std::nullopt;
        for (int i : ByteCodice)
            b[i] = 0x53;
        if (k == 0) {
            b[255] = char(0xFF);
            // Sixteen pairs fill bytes 329 to 360 with bytes 81 and 80, in that order.
            for (int i = 0; i < 16; ++i) {
                b[330 + 2 * i] = b[80];
                b[329 + 2 * i] = b[81];
            }
        }
        return b;
    case 2: {
        const QString mio = platform::AllineoSinistra(codice, 8);
        const QString suo = platform::AllineoSinistra(codiceEcu, 8);
        bool ok1 = false, ok2 = false;
        // Positions 5 and 6 are compared as a number, and the image's may not be the lower:
        // ABCDE12F goes onto an ECU with ABCDE10F, the reverse is refused.
        const int versione = mio.mid(5, 2).toInt(&ok1);
        const int versioneEcu = suo.mid(5, 2).toInt(&ok2);
        if (mio.left(5) != suo.left(5) || mio[7] != suo[7] || !ok1 || !ok2 || versione < versioneEcu)
            return std::nullopt;
        return b;
    }
    default:
        return std::nullopt;
    }
}

Programma::Programma(Applicazione& app, Collegamento& link, QWidget* genitore)
    : FinestraSchede(app, link, Forma, genitore)
{
}

void Programma::Segnalazione(const QString& testo)
{
    // The qualifier reaches the base class's label, which this method's name hides.
    FinestraSchede::Segnalazione->setText(testo);
}

void Programma::Abilito(bool abilitata)
{
    AbilitoFinestra(this, abilitata);
}

void Programma::TastoPrincipale_Click()
{
    if (!Controllo(0, LarghezzaMarca) || !Controllo(1, LarghezzaModello))
        return;
    if (Campo(8).isEmpty()) {
        Avviso(318, 48);
        return;
    }
    platform::Recordset* rs = Tabella();
    const Ricerca ricerca = rs ? CercoScheda(*rs, Campo(8), Campo(0), Campo(1)) : Ricerca::Fallita;
    if (ricerca == Ricerca::Fallita)
        ArchivioIlleggibile();
    if (ricerca != Ricerca::Trovata)
        return;
    // The make and model as they stand and the row's FILE name the file,
    // each level found without regard to case.
    const auto percorso = FileScheda(CartellaBase(), Genere::Immagine, Campo(0), Campo(1), Testo(*rs, "FILE"));
    platform::ErroreSistema errore;
    // One byte more than an image file holds shows a longer file.
    const auto testo = percorso ? platform::LeggoFile(*percorso, 32 * 34 + 1, &errore) : std::nullopt;
    if (!testo) {
        // No such file, or one that cannot be read: the system says why.
        Avviso(!percorso || errore.Assente() ? TestoFile(app_.Testo(313)) : TestoAccessoFile(app_, errore), 48);
        return;
    }
    DifettoImmagine difetto = DifettoImmagine::Nessuno;
    const auto letta = LeggoImmagineArchivio(*testo, &difetto);
    if (!letta) {
        Avviso(MessaggioDifetto(difetto), 48);
        return;
    }
    const int tipo = link_.TipoCentralina;
    const auto pronta = PreparoImmagine(*letta, tipo, link_.CentralinaGemella, link_.CodiceIdentificativo);
    if (!pronta) {
        platform::Beep();
        Segnalazione(app_.Testo(tipo == 0 ? 672 : (tipo == 1 || tipo == 2) ? 319 : 673));
        return;
    }
    ImmagineEEProg = *pronta;
    link_.IndirizzoCorrente = 0;
    // Counts the bytes still to send after the block in flight: with blocks of 16 it starts at
    // 496.
    link_.ByteRimanenti = 512 - trame::ByteBlocco;
    Segnalazione(app_.Testo(315) + QStringLiteral("0)"));
    Abilito(false);
    link_.AvvioScambio(StatoProgrammazioneEE, trame::Scrittura('I', 0, ImmagineEEProg.left(trame::ByteBlocco)), this);
}

void Programma::RispostaBlocco(const QByteArray& trama)
{
    link_.TimeOutComandi.stop();
    if (!Collegamento::RispostaOk(trama)) {
        Fine(false);
        return;
    }
    // Block 15 leaves 256 bytes remaining; its reply moves the index to 16 and then 20, and the
    // count to 240 and then 176. Block 31 brings the count to 0, so its reply ends the image.
    if (link_.ByteRimanenti > 0) {
        link_.IndirizzoCorrente += 1;
        link_.ByteRimanenti -= trame::ByteBlocco;
        // The identification area, bytes 256 to 319, is never written.
        if (link_.IndirizzoCorrente == 16) {
            link_.IndirizzoCorrente = 20;
            link_.ByteRimanenti -= 64;
        }
        const int indirizzo = trame::ByteBlocco * link_.IndirizzoCorrente;
        Segnalazione(app_.Testo(315) + QString::number(indirizzo) + u')');
        // Block 14 covers bytes 224 to 239, so its last byte is cleared just before sending,
        // whatever the archive held.
        if (link_.IndirizzoCorrente == 14)
            ImmagineEEProg[239] = 0;
        link_.InvioBlocco(trame::Scrittura('I', indirizzo, ImmagineEEProg.mid(indirizzo, trame::ByteBlocco)));
        return;
    }
    if ((app_.VersioneRZT || app_.VersioneOEM) && link_.TipoCentralina == 1) {
        // The card's plate goes into the ECU after the image.
        const QString targa = Imbottito(Campo(8), 10).left(10);
        // The state changes before the send, so that the acknowledgement, also an 'i' reply, goes
        // to RispostaTarga and not back here.
        link_.StatoComandi = StatoScritturaTarga;
        link_.TimeOutComandi.setInterval(IntervalloRisposta);
        link_.InvioBlocco(trame::Scrittura('I', 291, platform::aByte(targa)));
        return;
    }
    Fine(true);
}

void Programma::RispostaTarga(const QByteArray& trama)
{
    link_.TimeOutComandi.stop();
    Fine(Collegamento::RispostaOk(trama));
}

void Programma::Fine(bool riuscita)
{
    if (riuscita) {
        link_.ConcludoScambio(false);
        platform::Beep();
        Segnalazione(app_.Testo(316));
    } else {
        // The blocks written so far stay in the ECU.
        link_.InterrompoScambio();
        Segnalazione(app_.Testo(317));
        link_.TimeOutDati.start();
    }
    Abilito(true);
}

}  // namespace archivio
