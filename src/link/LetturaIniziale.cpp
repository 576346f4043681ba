// The initial read: the first frame of a new connection makes the program
// read the ECU's whole EEPROM, 512 bytes in 32 blocks of 16, into FILEEE.APP
// (one line of 32 hexadecimal digits and CR LF per block), decode it, and
// only then serve the ECU.
#include "Collegamento.h"

#include "DecodificoEEPROM.h"

#include "ServiziMemoria.h"
#include "ServiziPrincipale.h"
#include "Trame.h"

#include <Avvisi.h>
#include <Cartella.h>
#include <ContestoProgramma.h>
#include <ScritturaFile.h>

#include <QFile>

namespace {
constexpr int ByteEEPROM = 512;
const QString NomeImmagine = QStringLiteral("FILEEE.APP");
}  // namespace

QString Collegamento::FileImmagine() const
{
    return platform::TrovoVoce(app_.DirProgramma, NomeImmagine);
}

bool Collegamento::DecodificoImmagine(const QString& fileImmagine)
{
    const auto immagine = ImmagineEE::DaFile(fileImmagine);
    if (!immagine)
        return false;
    const DecodificaEE d =
        DecodificoEEPROM(*immagine, TabelleOn, platform::TrovoVoce(app_.DirProgramma, QStringLiteral("CODICI.INI")));
    VersioneSW = d.VersioneSW;
    EEPROMValida = d.EEPROMValida;
    CentralinaGemella = d.CentralinaGemella;
    TipoCentralina = d.TipoCentralina;
    IdentificativoPresente = d.IdentificativoPresente;
    if (d.CodiceIdentificativo)
        CodiceIdentificativo = *d.CodiceIdentificativo;
    if (d.CodiceNonValido)
        CodiceNonValido = *d.CodiceNonValido;
    SogliaGiriCommutazione = d.SogliaGiriCommutazione;
    IndRAMSogliaLamInf = d.IndRAMSogliaLamInf;
    IndRAMSogliaLamSup = d.IndRAMSogliaLamSup;
    IndRAMCutOff = d.IndRAMCutOff;
    IndRAMMinimoInf = d.IndRAMMinimoInf;
    IndRAMMinimoSup = d.IndRAMMinimoSup;
    Conversioni[1].MinFisico = 0;
    Conversioni[1].MaxFisico = float(d.FondoScalaLambda);
    return true;
}

void Collegamento::SegnalazioneLeggoIn(int stringa, const QString& coda)
{
    if (auto* l = leggoIn_.get())
        l->Segnalazione(app_.Testo(stringa) + coda);
}

void Collegamento::AvvioLetturaIniziale()
{
    TornoPrincipale();
    if (Servizio.Principale)
        Servizio.Principale->AbilitoMenu(true, false, true);
    LetturaIniziale = false;
    if (const QString vecchia = platform::VoceEsistente(app_.DirProgramma, NomeImmagine); !vecchia.isEmpty())
        QFile::remove(vecchia);
    immagineLetta_.clear();
    IndirizzoCorrente = 0;
    ByteRimanenti = ByteEEPROM;
    leggoIn_ = Servizio.Memoria ? Servizio.Memoria->AproLeggoIn() : nullptr;
    SegnalazioneLeggoIn(321, QStringLiteral("0)"));

    StringaComandi = trame::Lettura('L', 0, trame::ByteBlocco);
    ByteRimanenti -= trame::ByteBlocco;
    platform::Clessidra(true);
    StatoComandi = StatoLetturaIniziale;
    proprietaria_ = nullptr;
    // The watchdog is left alone: the live frames arriving during the read
    // stop it.
    ScrivoTesta();
    TimeOutComandi.start(IntervalloRisposta);
}

void Collegamento::RispostaLetturaIniziale(const QByteArray& trama)
{
    // The reply check let through only 32 hexadecimal digits.
    TimeOutComandi.stop();
    immagineLetta_ += trame::Dati(trama) + "\r\n";
    if (const int conteggio = ProssimoBlocco()) {
        SegnalazioneLeggoIn(321, QString::number(IndirizzoCorrente) + u')');
        TimeOutDati.stop();
        InvioBlocco(trame::Lettura('L', IndirizzoCorrente, conteggio));
        return;
    }
    FineLetturaIniziale();
}

void Collegamento::FineLetturaIniziale()
{
    platform::Clessidra(false);
    StatoComandi = StatoLibero;
    LetturaIniziale = false;
    TimeOutComandi.stop();

    // The image replaces the previous one whole or not at all; one that
    // cannot be written is not decoded.
    const QString file = FileImmagine();
    const bool scritta = platform::ScrivoFileIntero(file, immagineLetta_);
    bool decodificata = false;
    if (scritta) {
        decodificata = Decodificatore && Decodificatore(file);
        if (CentralinaGemella == 0 && TipoCentralina == 1 && !app_.VersioneRZT && !app_.VersioneOEM) {
            // A main-family D_OEM ECU is not served by this edition.
            platform::Beep();
            SegnalazioneLeggoIn(360);
            if (auto* l = leggoIn_.get())
                l->MostroEsci();
            TimeOutDati.start();
            return;
        }
    }
    if (decodificata) {
        if (Servizio.Principale) {
            Servizio.Principale->AbilitoPrincipale(true);
            Servizio.Principale->AbilitoMenu(true, false, EEPROMValida);
        }
        TimeOutDati.start();
        if (auto* l = leggoIn_.get())
            l->Chiudo();
        leggoIn_ = nullptr;
        return;
    }
    // The watchdog stays stopped; the next live frame starts it.
    platform::Beep();
    SegnalazioneLeggoIn(238);
    if (auto* l = leggoIn_.get())
        l->MostroEsci();
}
