// Arbitrary bytes through the receive buffer and the dispatcher. The input is
// what arrives on the line, cut into arrivals by the byte 0xFF; the byte after
// each 0xFF picks what happens before the next arrival: a tick (on time or
// after a hold-up of the program), the reply
// time-out, the watchdog, an exchange started by a window, a calibration
// mode, a change of edition, kind or computer type. After every step the
// link's invariants must hold.
//
// The link is built once per process and put back to the program's state at
// start before each input (the reset the program itself runs at start), so
// that the fuzzer spends its time on the input rather than on building the
// link's sample buffers.
#include <Collegamento.h>
#include <Linea.h>
#include <ServiziGrafici.h>
#include <ServiziImpostazioni.h>
#include <ServiziMemoria.h>
#include <ServiziPrincipale.h>
#include <ServiziSoftware.h>
#include <StatiComandi.h>
#include <Trame.h>

#include <Applicazione.h>
#include <Avvisi.h>
#include <Testi.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class LineaMuta : public Linea {
public:
    bool Scrivo(const QByteArray&) override { return true; }
    void ScartoIngresso() override {}
};

class Finestre : public FinestraPrincipale,
                 public RegistroFinestre,
                 public ServiziGrafici,
                 public ServiziMemoria,
                 public ServiziTaratura,
                 public ServiziSoftware {
public:
    class LeggoInMuta : public FinestraLeggoIn {
    public:
        void Segnalazione(const QString&) override {}
        void MostroEsci() override {}
        void Chiudo() override {}
    };
    class Proprietaria : public FinestraScambio {
    public:
        void Segnalazione(const QString&) override {}
        void Abilito(bool) override {}
    };
    std::vector<std::unique_ptr<LeggoInMuta>> leggoIn;
    std::unique_ptr<Proprietaria> proprietaria = std::make_unique<Proprietaria>();
    // The exchanges' window as the link may hold it since it was last closed.
    bool proprietariaData = false;
    Proprietaria* DoProprietaria()
    {
        proprietariaData = true;
        return proprietaria.get();
    }

    void MostroRicezione(const QByteArray&) override {}
    void ColoroSpie(ColoreSpia, ColoreSpia) override {}
    void AbilitoPrincipale(bool) override {}
    void AbilitoMenu(bool, bool, bool) override {}
    void ChiudoSecondarie() override
    {
        leggoIn.clear();
        // A window the link was never given closes unseen: it is not made
        // again.
        if (proprietariaData)
            proprietaria = std::make_unique<Proprietaria>();
        proprietariaData = false;
    }
    void AzzeroGrafici() override {}
    void ScrivoFileGrafici() override {}
    void ScrivoFileDati() override {}
    FinestraLeggoIn* AproLeggoIn() override
    {
        leggoIn.push_back(std::make_unique<LeggoInMuta>());
        return leggoIn.back().get();
    }
    void ElaboroTaratura(const QByteArray&) override {}
    void ElaboroValori(const QByteArray&) override {}
    void InvioRecordFlash(const QByteArray&) override {}
};

void Verifico(bool condizione)
{
    if (!condizione)
        std::abort();
}

// The checks run after every step; their own branches tell the fuzzer
// nothing about the link, so they are left out of its coverage.
__attribute__((no_sanitize("coverage"))) void Invarianti(const Collegamento& c)
{
    Verifico(c.BufferRicezione.size() <= Collegamento::LimiteBuffer);
    Verifico(c.IndiceAnello >= -1 && c.IndiceAnello < DimAnello);
    Verifico(c.IndiceBufferGrafici >= -1 && c.IndiceBufferGrafici < DimCoda);
    Verifico(c.IndiceBufferDati >= -1 && c.IndiceBufferDati < DimCoda);
    Verifico(c.ByteRimanenti >= 0 && c.ByteRimanenti <= 512);
    Verifico(c.IndirizzoCorrente >= 0 && c.IndirizzoCorrente <= 496);
    for (const QString& t : c.DatiAttuali[0].ValoreUC)
        Verifico(t.size() == LargUC);
    for (int k = 0; k <= 7; ++k)
        Verifico(c.DatiAttuali[0].ValoreFisico[size_t(k)].size() == LargFisico);
}

// Removed at the end of the run.
std::unique_ptr<QTemporaryDir> cartella;

// The link and its neighbours, for the whole run.
struct Banco {
    Applicazione app;
    LineaMuta linea;
    Finestre finestre;
    Collegamento c{app, linea};
    const int computerIniziale = app.TipoComputer;
    // The link's clock: a tick comes 100 ms after the one before, or later
    // after a hold-up of the program.
    qint64 ora = 0;
    // The frames of the two exchanges an input may start, built once.
    const QByteArray trameAnomalie = trame::Lettura('L', 240, 5) + trame::Lettura('L', 0, 1);
    const QByteArray trameCancella = trame::ScritturaHex('I', 240, "FFFFFFFFFF");

    Banco()
    {
        // A file where the program folder should be: the initial read that
        // nearly every input starts looks there for FILEEE.APP to delete,
        // and under a file one look finds nothing, where a real folder would
        // be listed for it at a cost greater than the input's own. Writing
        // the image at the end of a read then fails, which the link reports
        // as a failed read.
        QFile programma(cartella->filePath(QStringLiteral("programma")));
        programma.open(QIODevice::WriteOnly);
        app.DirProgramma = programma.fileName();
        app.LinguaCorrente = 1;
        c.Servizio = {&finestre, &finestre, &finestre, &finestre, &finestre, &finestre};
        c.Orologio = [this] { return ora; };
        // A multi-frame exchange of a window: each reply sends the next frame.
        c.RegistroRamo(StatoLetturaAnomalie, 'l', [this](const QByteArray&) {
            if (!c.InvioProssimaTrama())
                c.ConcludoScambio(true);
        });
        c.RegistroRamo(StatoCancellaAnomalie, 'i', [this](const QByteArray& t) {
            if (!Collegamento::RispostaOk(t))
                c.InterrompoScambio();
            else if (!c.InvioProssimaTrama())
                c.ConcludoScambio(true);
        });
    }

    // Everything an input may have changed goes back to the state at start.
    void Azzero()
    {
        finestre.ChiudoSecondarie();  // the link then reads its windows as gone
        app.TipoComputer = computerIniziale;
        ImpostoEdizione(app, QString());
        platform::Clessidra(false);
        c.TimeOutComandi.stop();
        c.TimeOutDati.stop();
        c.StringaComandi.clear();
        c.PassoSequenza = -1;
        c.IndiceParametro = -1;
        c.IndirizzoCorrente = 0;
        c.ByteRimanenti = 0;
        c.InizializzoDati();
        InizializzoConversioni(c);
        ora = 0;
    }
};

Banco* banco = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    CaricoTabellaTesti("520\tNORMALE\n526\tPOMPATA\n");
    cartella = std::make_unique<QTemporaryDir>();
    banco = new Banco;
    banco->Azzero();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione)
{
    Applicazione& app = banco->app;
    Finestre& finestre = banco->finestre;
    Collegamento& c = banco->c;

    // The input and its arrivals are read where they lie, not copied.
    const QByteArray ingresso = QByteArray::fromRawData(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
    qsizetype i = 0;
    while (i < ingresso.size()) {
        const qsizetype fine = ingresso.indexOf('\xFF', i);
        const qsizetype fineArrivo = fine < 0 ? ingresso.size() : fine;
        c.AccodoRicezione(QByteArray::fromRawData(ingresso.constData() + i, fineArrivo - i));
        Invarianti(c);
        const int azione = fine + 1 < ingresso.size() && fine >= 0 ? std::uint8_t(ingresso[fine + 1]) : 0;
        i = fine < 0 ? ingresso.size() : fine + 2;
        switch (azione % 12) {
        case 0:
        case 1:
        case 2:
        case 3:
            banco->ora += 100 + (azione / 12) * 250;  // 0.1 s to 5.35 s
            c.ElaboroRicezione();
            break;
        case 4:
            c.TimeOutComandi_Timer();
            break;
        case 5:
            c.TimeOutDati_Timer();
            break;
        case 6:
            c.AvvioScambio(StatoLetturaAnomalie, banco->trameAnomalie, finestre.DoProprietaria());
            break;
        case 7:
            c.AvvioScambio(StatoCancellaAnomalie, banco->trameCancella, finestre.DoProprietaria());
            break;
        case 8:
            c.ModoDati = (azione / 12) % 6 == 0 ? -1 : (azione / 12) % 6;
            break;
        case 9:
            ImpostoEdizione(app, (azione / 12) % 2 ? QStringLiteral("RZT") : QString());
            break;
        case 10:
            c.TipoCentralina = (azione / 12) % 4 - 1;
            c.CentralinaGemella = std::uint8_t((azione / 48) % 2);
            break;
        case 11:
            app.TipoComputer = (azione / 12) % 2;
            break;
        }
        Invarianti(c);
    }
    for (int tick = 0; tick < 4; ++tick) {
        banco->ora += 100;
        c.ElaboroRicezione();
        Invarianti(c);
    }
    // Back to the state at start before the next input, within this one: what
    // the input made is freed with it, so the fuzzer sees no leak to check.
    banco->Azzero();
    return 0;
}
