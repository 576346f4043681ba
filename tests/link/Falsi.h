/*
 * Lets tests drive a real Collegamento with no serial port and no windows. Each fake stands behind
 * one interface the link calls and stores the calls as strings or lists, which a test then
 * compares in order. Banco owns the fakes, builds the link on them and fills in its service
 * pointers; a test then sets the link's state with Connessa, feeds it characters with Ricevo and
 * reads what the fakes recorded. Banco also installs a program-wide beep handler, so two benches
 * alive at once would interfere.
 */
#pragma once
// Recording fakes of everything the link talks to, and a bench that wires
// them to a Collegamento with a string table where text n reads "T<n>".
#include "TestiProva.h"

#include <Collegamento.h>
#include <Linea.h>
#include <ServiziArchivio.h>
#include <ServiziGrafici.h>
#include <ServiziImpostazioni.h>
#include <ServiziMemoria.h>
#include <ServiziMessaP.h>
#include <ServiziPrincipale.h>
#include <ServiziSoftware.h>
#include <Trame.h>

#include <Applicazione.h>
#include <Avvisi.h>
#include <Testi.h>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

class LineaFalsa : public Linea {
public:
    // Every event in order: "scarto", or the frame written (with what was
    // still waiting in the receive buffer at that moment).
    QStringList eventi;
    // Successful writes only. Entry i of bufferAllaScrittura belongs to entry i here, so both must
    // grow together.
    QList<QByteArray> scritte;
    QList<QByteArray> bufferAllaScrittura;
    // Set by Banco after the link exists, since the link needs the line first; while null, an
    // empty buffer is recorded.
    const Collegamento* collegamento = nullptr;

    // False makes every write fail, as on a pulled adapter.
    bool scrivibile = true;

    bool Scrivo(const QByteArray& dati) override
    {
        // A failed write leaves its trace in eventi alone, so scritte and its parallel list stay
        // in step.
        if (!scrivibile) {
            eventi << QStringLiteral("scrittura fallita");
            return false;
        }
        scritte << dati;
        bufferAllaScrittura << (collegamento ? collegamento->BufferRicezione : QByteArray());
        // Latin-1 maps each byte to one character, so STX and ETX survive in the string.
        eventi << QString::fromLatin1(dati);
        return true;
    }
    void ScartoIngresso() override { eventi << QStringLiteral("scarto"); }

    // Characters waiting in the line, taken by the link's next tick.
    QByteArray inLinea;
    // Hands the characters over once and empties the field, so the next tick finds nothing unless
    // the test refills it.
    QByteArray Ricevo() override { return std::exchange(inLinea, QByteArray()); }
};

// One object plays both the main window and the window register; Banco passes it to the link in
// both roles.
class PrincipaleFalsa : public FinestraPrincipale, public RegistroFinestre {
public:
    // A marker no test should mistake for real content: it tells "never written" from "written
    // empty".
    QByteArray label1 = "(mai scritto)";
    QList<std::pair<ColoreSpia, ColoreSpia>> spie;
    QList<bool> abilitazioni;
    QStringList menu;  // "abilita,forza,valida" as 0/1
    int chiusure = 0;
    // Optional hook that lets a test look at, or change, the link's state at the very moment the
    // secondary windows are closed.
    std::function<void()> allaChiusura;

    void MostroRicezione(const QByteArray& buffer) override { label1 = buffer; }
    void ColoroSpie(ColoreSpia ok, ColoreSpia ko) override { spie.append({ok, ko}); }
    void AbilitoPrincipale(bool a) override { abilitazioni << a; }
    void AbilitoMenu(bool abilita, bool forza, bool valida) override
    {
        menu << QStringLiteral("%1,%2,%3").arg(int(abilita)).arg(int(forza)).arg(int(valida));
    }
    void ChiudoSecondarie() override
    {
        // Counted before the hook runs, so the hook already sees the new total.
        ++chiusure;
        if (allaChiusura)
            allaChiusura();
    }
};

class GraficiFalsi : public ServiziGrafici {
public:
    QStringList chiamate;
    Collegamento* collegamento = nullptr;
    // The recording queue as the window found it when asked to write it.
    QList<int> indiciDati;

    void AzzeroGrafici() override { chiamate << QStringLiteral("AzzeroGrafici"); }
    void ScrivoFileGrafici() override { chiamate << QStringLiteral("ScrivoFileGrafici"); }
    void ScrivoFileDati() override
    {
        chiamate << QStringLiteral("ScrivoFileDati");
        // Taken during the call, because the link may change the index once the call returns.
        if (collegamento)
            indiciDati << collegamento->IndiceBufferDati;
    }
};

class LeggoInFalsa : public FinestraLeggoIn {
public:
    QStringList eventi;
    // Chiudo only sets this flag; the object stays alive, so a test can still read its events
    // after closing.
    bool chiusa = false;
    void Segnalazione(const QString& t) override { eventi << QStringLiteral("Segnalazione:") + t; }
    void MostroEsci() override { eventi << QStringLiteral("MostroEsci"); }
    void Chiudo() override
    {
        eventi << QStringLiteral("Chiudo");
        chiusa = true;
    }
};

class MemoriaFalsa : public ServiziMemoria {
public:
    // Held by pointer so that the address given to the link stays valid when the vector grows.
    // Closed windows are kept too, until the fake itself goes.
    std::vector<std::unique_ptr<LeggoInFalsa>> aperte;
    FinestraLeggoIn* AproLeggoIn() override
    {
        aperte.push_back(std::make_unique<LeggoInFalsa>());
        return aperte.back().get();
    }
    // The window opened last, or null when none has been opened.
    LeggoInFalsa* ultima() const { return aperte.empty() ? nullptr : aperte.back().get(); }
};

// Both calls add to the same list, so a test sees the frames in order but not which of the two
// methods brought them.
class TaraturaFalsa : public ServiziTaratura {
public:
    QList<QByteArray> trame;
    void ElaboroTaratura(const QByteArray& t) override { trame << t; }
    void ElaboroValori(const QByteArray& t) override { trame << t; }
};

class SoftwareFalso : public ServiziSoftware {
public:
    QList<QByteArray> trame;
    void InvioRecordFlash(const QByteArray& t) override { trame << t; }
};

// One recording fake per owner kind: the time-out must reach the window
// through the interface of that kind.
struct ConEventi {
    QStringList eventi;
};

// Adds the recording of the two calls shared by these window interfaces to any Base that declares
// both as virtual. Since the log sits in ConEventi, a test can read it without knowing the kind of
// window.
template <class Base>
class Registratore : public Base, public ConEventi {
public:
    void Segnalazione(const QString& t) override { eventi << QStringLiteral("Segnalazione:") + t; }
    void Abilito(bool a) override { eventi << QStringLiteral("Abilito:%1").arg(int(a)); }
};

// The parameter references are dropped: the log shows that a value was displayed or written, and
// with which state, but not for which parameter.
class MessaPFalsa : public Registratore<FinestraMessaP> {
public:
    void AbilitoEsci() override { eventi << QStringLiteral("AbilitoEsci"); }
    void AbilitoPagina() override { eventi << QStringLiteral("AbilitoPagina"); }
    void FermoLeggoTPS() override { eventi << QStringLiteral("FermoLeggoTPS"); }
    void AvvioLeggoTPS() override { eventi << QStringLiteral("AvvioLeggoTPS"); }
    void MostroIniziale(RifParametro) override { eventi << QStringLiteral("MostroIniziale"); }
    void MostroModifica(RifParametro) override { eventi << QStringLiteral("MostroModifica"); }
    void MostroVivo(RifParametro) override { eventi << QStringLiteral("MostroVivo"); }
    void ApplicatoReset() override { eventi << QStringLiteral("ApplicatoReset"); }
    void ScrittoRAM(RifParametro, int stato) override { eventi << QStringLiteral("ScrittoRAM:%1").arg(stato); }
    void ScritturaCompleta(int stato) override { eventi << QStringLiteral("ScritturaCompleta:%1").arg(stato); }
    void ChiudoDopoRipristino() override { eventi << QStringLiteral("ChiudoDopoRipristino"); }
    void AbilitoScritture(bool s, bool r) override
    {
        eventi << QStringLiteral("AbilitoScritture:%1,%2").arg(int(s)).arg(int(r));
    }
};
class ImpostaFalsa : public Registratore<FinestraImposta> {
public:
    void AbilitoEsci() override { eventi << QStringLiteral("AbilitoEsci"); }
    void MostroRecord(int k) override { eventi << QStringLiteral("MostroRecord:%1").arg(k); }
    void SegnoScritto(int k) override { eventi << QStringLiteral("SegnoScritto:%1").arg(k); }
    void FineLettura(bool scrittura, bool tpsVivo) override
    {
        // Flags are written as 0 or 1: a read that allows writing without live TPS gives
        // "FineLettura:1,0".
        eventi << QStringLiteral("FineLettura:%1,%2").arg(int(scrittura)).arg(int(tpsVivo));
    }
    void SegnalazioneTPS(const QString& t) override { eventi << QStringLiteral("SegnalazioneTPS:") + t; }
};
class InMetanoFalsa : public Registratore<FinestraInMetano> {
public:
    void AbilitoEsci() override { eventi << QStringLiteral("AbilitoEsci"); }
    void Letto(int passo) override { eventi << QStringLiteral("Letto:%1").arg(passo); }
    void FineLettura() override { eventi << QStringLiteral("FineLettura"); }
};
class VistaFalsa : public Registratore<FinestraVistaMemoria> {
public:
    // The rows of each finished read, one entry for each "FineLettura" in eventi.
    QList<QByteArray> letture;
    void AbilitoComandi() override { eventi << QStringLiteral("AbilitoComandi"); }
    void FineLettura(const QByteArray& righe) override
    {
        eventi << QStringLiteral("FineLettura");
        letture << righe;
    }
};
class ModDatiFalsa : public Registratore<FinestraModDati> {
public:
    void Chiudo() override { eventi << QStringLiteral("Chiudo"); }
    void ScritturaConfermata() override { eventi << QStringLiteral("ScritturaConfermata"); }
};
class InEEPROMFalsa : public Registratore<FinestraInEEPROM> {
public:
    void DisabilitoTastoSI() override { eventi << QStringLiteral("DisabilitoTastoSI"); }
};
class AnomalieFalsa : public Registratore<FinestraAnomalie> {
public:
    void AggiungoAnomalia(int g) override { eventi << QStringLiteral("Anomalia:%1").arg(g); }
    void SvuotoElenco() override { eventi << QStringLiteral("SvuotoElenco"); }
};
using InfileFalsa = Registratore<FinestraInfile>;
using ProgrammaFalsa = Registratore<FinestraProgramma>;
class IdentFalsa : public Registratore<FinestraIdent> {
public:
    // Only the step is logged; the bytes that came with it are ignored.
    void Letti(int passo, const QByteArray&) override { eventi << QStringLiteral("Letti:%1").arg(passo); }
};
using AutoTarOffFalsa = Registratore<FinestraAutoTarOff>;
using ManTarOffFalsa = Registratore<FinestraManTarOff>;
class ProgFlashFalsa : public Registratore<FinestraProgFlash> {
public:
    // Goes into eventi with a "p:" prefix, so the order between records and messages is kept,
    // unlike in SoftwareFalso.
    void InvioRecordFlash(const QByteArray& t) override { eventi << QStringLiteral("p:") + QString::fromLatin1(t); }
};

// A live frame of 30 characters from its fields.
inline QByteArray TramaViva(const QByteArray& giri = "0850", const QByteArray& lambda = "128",
                            const QByteArray& tps = "040", const QByteArray& gas = "200",
                            const QByteArray& passi = "100", char zona = '0', char pompa = '0', char rm = '1',
                            char alim = '2', char comm = '1', char led = '5')
{
    // The first part takes 1 + 4 + 5 * 3 = 20 characters, the single ones below add 8, and STX and
    // ETX make 30. With the defaults the body is "D0850128000040200100" followed by "00010215". No
    // width is checked: a shorter or longer field shifts all those after it.
    QByteArray t = "D" + giri + lambda + "000" + tps + gas + passi;
    t += zona;
    t += pompa;
    t += '0';
    t += rm;
    t += '0';
    t += alim;
    t += comm;
    t += led;
    return trame::Incornicio(t);
}

// The bench: a link with every fake wired, its program folder a temporary one.
struct Banco {
    QTemporaryDir cartella;
    Applicazione app;
    LineaFalsa linea;
    PrincipaleFalsa principale;
    GraficiFalsi grafici;
    MemoriaFalsa memoria;
    TaraturaFalsa taratura;
    SoftwareFalso software;
    // Declared after the folder, app and fakes, so it is destroyed before them and never outlives
    // what it points to.
    std::unique_ptr<Collegamento> c;
    int beep = 0;

    Banco()
    {
        CaricoTestiDiProva();
        app.DirProgramma = cartella.path();
        app.LinguaCorrente = 1;
        // Built here and not in the initialiser list, so that texts, folder and language are
        // already in place.
        c = std::make_unique<Collegamento>(app, linea);
        // These two pointers close the circle: the fakes can now look into the link that calls
        // them.
        linea.collegamento = c.get();
        grafici.collegamento = c.get();
        c->Servizio.Principale = &principale;
        c->Servizio.Registro = &principale;
        c->Servizio.Grafici = &grafici;
        c->Servizio.Memoria = &memoria;
        c->Servizio.Taratura = &taratura;
        c->Servizio.Software = &software;
        // The handler captures this bench, so it must not stay installed after the bench is gone;
        // the destructor replaces it with an empty one.
        platform::ImpostoBeep([this] { ++beep; });
        // The hourglass state is also program-wide, so one left on by an earlier test is cleared
        // here.
        platform::Clessidra(false);
        // Comes after the wiring, so any service the link calls while setting up its data is a
        // fake.
        c->InizializzoDati();
        InizializzoConversioni(*c);
    }
    ~Banco() { platform::ImpostoBeep({}); }

    // Past the initial read: a connected ECU that streams live data.
    void Connessa(int tipo = 0)
    {
        c->LetturaIniziale = false;
        c->TipoCentralina = tipo;
        c->FlussoDatiAttivo = true;
    }

    // Puts the characters in the receive buffer and runs one tick.
    void Ricevo(const QByteArray& dati)
    {
        // Bypasses LineaFalsa: the characters go straight into the link's buffer, and a frame can
        // be fed in pieces over several calls. To test the path through the line, fill inLinea
        // instead.
        c->AccodoRicezione(dati);
        c->ElaboroRicezione();
    }
};
