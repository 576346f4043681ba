/*
 * Turns the calibration frames into a mode change, stored progress texts and result labels. Both
 * handlers pass through InizioComune, which filters the frame and lets CambioModo open the right
 * view while ModoDati still holds the old mode; only then does the handler store the new mode and
 * decode the fields. Progress texts wait in TestiTaratura, flagged by NuoviDatiTar, while results
 * go straight to the views. Frames are cut by fixed character positions, so each type's length is
 * checked before its fields are read.
 */
#include "Taratura.h"

#include <Applicazione.h>
#include <Collegamento.h>
#include <ServiziPrincipale.h>

#include "TestiCodici.h"

#include <Avvisi.h>
#include <Numeri.h>

namespace {

// Lengths of the accepted progress frames, STX and ETX included; type 1 takes 14 or more.
constexpr int LunghezzaT[6] = {0, 14, 10, 19, 17, 19};
// Exact lengths of the result frames.
constexpr int LunghezzaV[6] = {0, 11, 10, 12, 7, 23};

// Characters `da` (1-based) to `da + quanti - 1` of the frame.
QString Campo(const QByteArray& trama, int da, int quanti)
{
    // Positions count from 1 and mid() from 0, hence the minus one; a field past the end of the
    // frame comes out short or empty.
    return QString::fromLatin1(trama.mid(da - 1, quanti));
}

QString Destra(const QString& testo, int larghezza)
{
    // Pads on the left or drops leading characters: with width 4, "85" becomes two blanks and 85,
    // and "12345" becomes "2345".
    return (QString(larghezza, u' ') + testo).right(larghezza);
}

// A field that is not a number counts 0 where a number is computed.
double Numero(const QString& campo)
{
    return platform::IsNumeric(campo) ? platform::Val(campo) : 0.0;
}

QString Invertito(const QString& campo)
{
    // Mirrors a reading on the 0 to 255 scale: "040" gives 215. A field that is not a number gives
    // 255, since it counts as 0.
    return platform::FormatoZero(255 - Numero(campo));
}

QString Sovrapposizione(const QString& campo)
{
    // The field is in units of 1/120: "0240" gives 2.
    return platform::FormatoZero(Numero(campo) / 120.0);
}

}  // namespace

Taratura::Taratura(Applicazione& app, Collegamento& link) : app_(app), link_(link) {}

bool Taratura::InizioComune(const QByteArray& trama, int* tipo)
{
    // While a command is under way the frame is dropped before anything changes, so the mode and
    // the timers stay as they were.
    if (link_.StatoComandi != StatoLibero)
        return false;
    // The type digit is the third character; the length test comes first so that the index is
    // valid.
    if (trama.size() < 3 || trama[2] < '0' || trama[2] > '9')
        return false;
    if (link_.ModoDati == -1) {
        // What follows the first calibration frame is dropped.
        link_.BufferRicezione.clear();
        platform::Clessidra(false);
    }
    *tipo = trama[2] - '0';
    // Must run before the caller stores the new mode: CambioModo compares the type with the old
    // ModoDati, and would open no view if the two were already equal.
    CambioModo(*tipo);
    return true;
}

void Taratura::CambioModo(int tipo)
{
    // A command cannot go on across a change of view, so its state, its text and its timeout are
    // reset together.
    auto azzeroComandi = [this] {
        link_.StatoComandi = StatoLibero;
        link_.StringaComandi.clear();
        link_.TimeOutComandi.stop();
    };
    auto abilitoMenu = [this](bool abilita, bool forza) {
        if (link_.Servizio.Principale)
            link_.Servizio.Principale->AbilitoMenu(abilita, forza, link_.EEPROMValida);
    };

    if (tipo == 0) {
        link_.TornoPrincipale();
        abilitoMenu(true, false);
        link_.ModoDati = -1;
        link_.LetturaIniziale = true;
        NuoviDatiTar = false;
        link_.TimeOutDati.start();
    } else if (tipo >= 1 && tipo <= 4) {
        // Coming from the manual calibration counts as coming from live data, so the whole entry
        // below runs.
        if (link_.ModoDati >= 5)
            link_.ModoDati = -1;
        if (link_.ModoDati == -1) {
            // Forgets the last maximum, so that the first frame of a new calibration is not taken
            // for a change of it.
            UltimoMassimoTPS = -1;
            link_.TornoPrincipale();
            abilitoMenu(false, true);
        }
        // Between automatic types, such as 1 to 2, only this step runs: the view is prepared for
        // the new type without going back to the main window.
        if (link_.ModoDati != tipo) {
            if (Viste)
                Viste->AproAutoTaratura(tipo);
            azzeroComandi();
        }
    } else if (tipo == 5) {
        // Any other mode, an automatic type included, is left through live data; a repeated type 5
        // frame changes nothing here.
        if (link_.ModoDati != 5)
            link_.ModoDati = -1;
        if (link_.ModoDati == -1) {
            UltimoMassimoTPS = -1;
            link_.TornoPrincipale();
            // Not forced: with an image that is not valid the limited menus stay usable.
            abilitoMenu(false, false);
        }
        if (link_.ModoDati != 5) {
            if (Viste)
                Viste->AproTaraturaManuale();
            azzeroComandi();
        }
    }
}

void Taratura::ElaboroTaratura(const QByteArray& ricevuta)
{
    int tipo = 0;
    if (!InizioComune(ricevuta, &tipo))
        return;
    link_.ModoDati = tipo;
    // The timeout is held while the frame is worked on and started again at the end, even when the
    // frame's length is refused.
    link_.TimeOutDati.stop();

    QByteArray trama = ricevuta;
    bool accettata = false;
    if (tipo == 0) {
        link_.ModoDati = -1;
    } else if (tipo <= 5) {
        if (Viste)
            Viste->Fuoco(tipo);
        // Type 1 alone may vary in length, and is brought to 15 characters below; a refused frame
        // leaves the stored texts untouched.
        accettata = tipo == 1 ? trama.size() >= LunghezzaT[1] : trama.size() == LunghezzaT[tipo];
    }

    if (accettata) {
        if (tipo == 1)  // 14 characters and the ETX: a longer frame loses the rest, a short one gets a blank step
            trama = (trama.left(trama.size() - 1) + QByteArray(14, ' ')).left(14) + trama.right(1);

        if (Viste) {
            if (tipo == 1) {
                // The padding guarantees this position. A frame of 14 characters has a blank here,
                // which matches neither step and empties the instruction.
                const char passo = trama[13];
                Viste->SegnalazioneAutoTar(passo == '0' ? app_.Testo(275) : passo == '1' ? app_.Testo(276) : QString());
            } else if (tipo == 2) {
                Viste->SegnalazioneAutoTar(app_.Testo(328));
            } else if (tipo <= 4) {
                Viste->SegnalazioneAutoTar(app_.Testo(277));
            } else {
                const char passo = trama[3];
                // Steps '0' to '6' pick strings 278 to 284, so '4' gives 282; any other character
                // gives 285.
                Viste->TitoloManTar(app_.Testo(passo >= '0' && passo <= '6' ? 278 + (passo - '0') : 285));
            }
        }

        // The types fill different numbers of texts. Without this, a type 2 frame, which writes
        // three, would leave the last three of a type 3 frame in place.
        for (TestoTaratura& t : TestiTaratura)
            t.Attuale.clear();
        NumCampioneTar += 1;
        auto scrivo = [this](int record, const QString& testo) { TestiTaratura[size_t(record)].Attuale = Destra(testo, 8); };
        switch (tipo) {
        case 1: ProgressoTPS(trama); break;
        case 2:
            scrivo(0, Campo(trama, 4, 4));
            scrivo(1, Campo(trama, 8, 1));
            scrivo(2, Campo(trama, 9, 1));
            break;
        case 3:
            scrivo(0, Campo(trama, 4, 4));
            scrivo(1, Campo(trama, 8, 3));
            scrivo(2, Campo(trama, 11, 3));
            scrivo(3, Campo(trama, 14, 3));
            scrivo(4, Campo(trama, 17, 1));
            scrivo(5, Campo(trama, 18, 1));
            break;
        case 4:
            scrivo(0, Campo(trama, 4, 4));
            scrivo(1, Campo(trama, 8, 3));
            scrivo(2, Campo(trama, 11, 3));
            scrivo(3, Campo(trama, 14, 3));
            break;
        case 5:
            // The values start one character later than in the other types, because character 4
            // holds the manual step.
            scrivo(0, Campo(trama, 5, 4));
            scrivo(1, Campo(trama, 9, 3));
            scrivo(2, Campo(trama, 12, 1));
            scrivo(3, Sovrapposizione(Campo(trama, 13, 4)));
            scrivo(4, Campo(trama, 17, 1));
            scrivo(5, Campo(trama, 18, 1));
            break;
        }
        NuoviDatiTar = true;
    }
    // Every progress frame feeds the link watchdog.
    link_.TimeOutDati.start();
}

void Taratura::ProgressoTPS(const QByteArray& trama)
{
    // Read before the values, since "1" means that all three must be mirrored.
    const QString direzione = Campo(trama, 13, 1);
    TestiTaratura[3].Attuale = Destra(direzione, 8);
    const bool invertito = direzione == u"1";
    for (int r = 0; r < 3; ++r) {
        const QString campo = Campo(trama, 4 + 3 * r, 3);
        TestiTaratura[size_t(r)].Attuale = Destra(invertito ? Invertito(campo) : campo, 8);
    }
    // A new maximum is charted as a point of its own.
    const double massimo = platform::Val(TestiTaratura[2].Attuale);
    // If the maximum goes from 180 to 185, the first text becomes 185 for this frame in place of
    // its own field. The comparison uses the mirrored values, and -1 skips it on the first frame.
    if (UltimoMassimoTPS > -1 && massimo != UltimoMassimoTPS)
        TestiTaratura[0].Attuale = TestiTaratura[2].Attuale;
    UltimoMassimoTPS = massimo;
}

void Taratura::ElaboroValori(const QByteArray& trama)
{
    int tipo = 0;
    if (!InizioComune(trama, &tipo))
        return;
    // Type 0 is stored as -1, the value that stands for live data.
    link_.ModoDati = tipo == 0 ? -1 : tipo;
    // The view has already been switched, so the labels written are those of the right window. A
    // frame of the wrong length changes only the mode.
    if (tipo >= 1 && tipo <= 5 && trama.size() == LunghezzaV[tipo])
        ScrivoRisultati(tipo, trama);
}

void Taratura::ScrivoRisultati(int tipo, const QByteArray& trama)
{
    if (!Viste)
        return;
    auto scrivo = [this](GruppoRisultati g, int i, const QString& testo) { Viste->Risultato(g, i, testo); };
    auto quattro = [](const QString& testo) { return Destra(testo, 4); };
    using G = GruppoRisultati;
    switch (tipo) {
    case 1: {
        const QString direzione = Campo(trama, 10, 1);
        scrivo(G::TPSTar, 2, TestoDirezioneTPS(app_, direzione));
        const bool invertito = direzione == u"1";
        // Minimum and maximum are mirrored one by one and keep their places, as in the progress
        // frames.
        for (int i = 0; i < 2; ++i) {
            const QString campo = Campo(trama, 4 + 3 * i, 3);
            scrivo(G::TPSTar, i, quattro(invertito ? Invertito(campo) : campo));
        }
        break;
    }
    case 2: scrivo(G::GiriTar, 0, quattro(Campo(trama, 4, 4))); break;
    case 3:
        scrivo(G::LambdaTar, 0, quattro(Campo(trama, 4, 3)));
        scrivo(G::LambdaTar, 1, quattro(Campo(trama, 7, 3)));
        // "99" is not a listed code, so a sibling-family ECU shows dashes whatever the frame
        // reports.
        scrivo(G::LambdaTar, 2,
               TestoAmplificazione(link_.CentralinaGemella == 1 ? QStringLiteral("99") : Campo(trama, 10, 1)));
        scrivo(G::LambdaTar, 3, TestoTipoSonda(app_, Campo(trama, 11, 1)));
        break;
    case 4: scrivo(G::MotorinoTar, 0, quattro(Campo(trama, 4, 3))); break;
    case 5:
        scrivo(G::DatiTar, 0, quattro(Campo(trama, 4, 3)));
        scrivo(G::DatiTar, 1, quattro(Campo(trama, 7, 3)));
        scrivo(G::DatiTar, 2, quattro(Campo(trama, 10, 4)));
        scrivo(G::DatiTar, 3, TestoConfRele(Campo(trama, 14, 1)));
        scrivo(G::DatiTar, 4, quattro(Sovrapposizione(Campo(trama, 15, 4))));
        scrivo(G::DatiTar, 5, TestoTipoTPS(app_, Campo(trama, 19, 1)));
        // The direction is character 22; characters 20 and 21 are not shown.
        scrivo(G::DatiTar, 6, TestoDirezioneTPS(app_, Campo(trama, 22, 1)));
        break;
    }
}
