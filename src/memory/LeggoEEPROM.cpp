#include "LeggoEEPROM.h"

#include "FileEtichette.h"
#include "PaginaValori.h"

#include <Applicazione.h>
#include <Avvisi.h>
#include <Collegamento.h>
#include <DialogoFile.h>
#include <LetturaFile.h>
#include <Messaggio.h>
#include <MotivoErrore.h>
#include <Routine.h>
#include <ScritturaFile.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>

namespace {
const QString FileLetto = QStringLiteral("EEPROMA.APP");

FormaVista Forma()
{
    FormaVista f;
    f.Nome = QStringLiteral("LeggoEEPROM");
    f.Schede = {QStringLiteral("0000H-004FH"), QStringLiteral("0050H-009FH"), QStringLiteral("00A0H-00EFH"),
                QStringLiteral("00F0H-013FH"), QStringLiteral("0140H-018FH"), QStringLiteral("0190H-01DFH"),
                QStringLiteral("01E0H-022FH")};
    f.Lettera = 'L';
    f.Stato = StatoLeggoEEPROM;
    f.Inizio = 0;
    f.NomePrima = true;
    f.Memo = 'F';
    f.TitoloEditor = 554;
    return f;
}

// The file dialog of the view: default extension EPR, one filter *.VRK.
QString DialogoFile(FinestreAperte& aperte, QWidget* genitore, const QString& cartella, bool salva)
{
    QFileDialog d(genitore, QStringLiteral("File EEPROM VORK"), cartella, QStringLiteral("File eeprom (*.VRK)"));
    d.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Any name is taken, also for opening: the view itself tells a name that
    // is no file with its own message.
    d.setFileMode(QFileDialog::AnyFile);
    d.setDefaultSuffix(QStringLiteral("EPR"));
    d.setOption(QFileDialog::DontConfirmOverwrite);
    platform::DialogoFileInLingua(d);
    aperte.Apro(&d);  // a link loss closes it with the view
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().first();
}
}  // namespace

LeggoEEPROM::LeggoEEPROM(Applicazione& app, Collegamento& link, StatoMemoria& stato, bool portaAperta,
                         QWidget* genitore)
    : VistaMemoria(app, link, stato, stato.TabEtichetteEE, stato.NumCelleEE, Forma(), portaAperta, genitore)
{
    setWindowTitle(app.Testo(535));
    MenuFile->setTitle(app.Testo(536));
    MenuFile->addAction(app.Testo(537), this, &LeggoEEPROM::Apri_Click)->setObjectName(QStringLiteral("MenuF0"));
    MenuFile->addAction(app.Testo(538), this, &LeggoEEPROM::SalvaConNome_Click)
        ->setObjectName(QStringLiteral("MenuF1"));
    MenuFile->addSeparator();
    VoceLettura = MenuFile->addAction(app.Testo(540), this, &VistaMemoria::AvvioLettura);
    VoceLettura->setObjectName(QStringLiteral("MenuF3"));
    MenuFile->addSeparator();
    MenuFile->addAction(app.Testo(542), this, &LeggoEEPROM::Etichette_Click)->setObjectName(QStringLiteral("MenuF5"));
    MenuFile->addSeparator();
    MenuFile->addAction(app.Testo(544), this, [this] { done(QDialog::Rejected); })
        ->setObjectName(QStringLiteral("MenuF7"));

    ChiedoFileDaAprire = [this] { return DialogoFile(app_.Aperte, this, app_.DirProgramma, false); };
    ChiedoFileDaSalvare = [this] { return DialogoFile(app_.Aperte, this, app_.DirProgramma, true); };

    stato_.TabEtichetteEE.Azzero();
    stato_.DatiDaCentralina = false;
    stato_.FileEECorrente.clear();
    stato_.NumCelleEE = NumCelle;
    CartellaEE->setCurrentIndex(0);
    VisualizzoInfEE(FileLabelEE);
    RicostruiscoScheda();
    // A port closed now keeps the read off for the window's life.
    VoceLettura->setEnabled(portaAperta_);
}

QString LeggoEEPROM::FileValori() const
{
    return stato_.FileEECorrente;
}

void LeggoEEPROM::VisualizzoInfEE(const QString& file)
{
    LeggoEtichette(app_.Percorso(file), stato_.TabEtichetteEE, stato_.NumCelleEE);
}

void LeggoEEPROM::Titolo()
{
    setWindowTitle(app_.Testo(550) + stato_.FileEECorrente + u')');
}

void LeggoEEPROM::Apri_Click()
{
    QString scelto;
    for (;;) {
        QPointer<LeggoEEPROM> io(this);
        scelto = ChiedoFileDaAprire ? ChiedoFileDaAprire() : QString();
        if (!io || !isVisible())
            return;  // the window was closed meanwhile
        if (scelto.isEmpty())
            return;  // cancelled: nothing changes
        if (EsisteFile(scelto, AttributoFile))
            break;
        app_.TestoMsg = app_.Testo(486);
        app_.TitoloMsg = app_.Testo(170);
        MostroMessaggio(app_, this, app_.TestoMsg, 48, app_.TitoloMsg, 4);
        if (!io || !isVisible())
            return;
    }
    stato_.DatiDaCentralina = false;
    Informo->setText(app_.Testo(552));
    stato_.FileEECorrente = scelto;
    // The caption names the file the view now works on, also when it could
    // not be read (the message line then says so).
    Titolo();
    if (CaricoImmagine(NumCelle, scelto, stato_.TabEtichetteEE)) {
        RicostruiscoScheda();
    } else {
        platform::Beep();
        Segnalazione(app_.Testo(238));
        RicostruiscoScheda();
    }
}

void LeggoEEPROM::SalvaConNome_Click()
{
    if (stato_.FileEECorrente.trimmed().isEmpty())
        return;
    QString scelto;
    for (;;) {
        QPointer<LeggoEEPROM> io(this);
        scelto = ChiedoFileDaSalvare ? ChiedoFileDaSalvare() : QString();
        if (!io || !isVisible() || scelto.isEmpty())
            return;
        if (!EsisteFile(scelto, AttributoFile))
            break;
        app_.TestoMsg = app_.Testo(488);
        app_.TitoloMsg = app_.Testo(170);
        const int risposta = MostroMessaggio(app_, this, app_.TestoMsg, 36, app_.TitoloMsg, 4);
        if (!io || !isVisible())
            return;
        if (risposta == 6)
            break;
    }
    // The copy replaces the chosen file whole, or leaves it as it was; the
    // file shown may be chosen too.
    platform::ErroreSistema errore;
    const auto dati = platform::LeggoFile(stato_.FileEECorrente, -1, &errore);
    if (!dati || !platform::ScrivoFileIntero(scelto, *dati, &errore)) {
        // The file that could not be read or written, and why.
        platform::Beep();
        const TestoFile testo = TestoAccessoFile(app_, errore);
        app_.TestoMsg = testo.Intero();
        app_.TitoloMsg = app_.Testo(171);
        MostroMessaggio(app_, this, testo, 48, app_.TitoloMsg, 4);
        return;
    }
    stato_.FileEECorrente = scelto;
    Titolo();
}

void LeggoEEPROM::Etichette_Click()
{
    const QStringList schede = {
        QStringLiteral("0000H-002FH"), QStringLiteral("0030H-005FH"), QStringLiteral("0060H-008FH"),
        QStringLiteral("0090H-00BFH"), QStringLiteral("00C0H-00EFH"), QStringLiteral("00F0H-011FH"),
        QStringLiteral("0120H-014FH"), QStringLiteral("0150H-017FH"), QStringLiteral("0180H-01AFH"),
        QStringLiteral("01B0H-01DFH"), QStringLiteral("01E0H-020FH")};
    if (!ModificoEtichette(553, schede, app_.Percorso(FileLabelEE), QString(), 0))
        return;
    // The values must be opened or read again.
    VisualizzoInfEE(FileLabelEE);
    RicostruiscoScheda();
}

void LeggoEEPROM::FineLettura(const QByteArray& righe)
{
    // The image read replaces EEPROMA.APP whole; one that is not a whole
    // image, or that cannot be written, changes nothing.
    const QString file = app_.Percorso(FileLetto);
    if (!LeggoTestoImmagine(righe, NumCelle)) {
        platform::Beep();
        Segnalazione(app_.Testo(238));
        return;
    }
    platform::ErroreSistema errore;
    if (!platform::ScrivoFileIntero(file, righe, &errore)) {
        platform::Beep();
        Segnalazione(TestoAccessoFile(app_, errore));
        return;
    }
    stato_.FileEECorrente = file;
    Titolo();
    stato_.DatiDaCentralina = true;
    Informo->setText(app_.Testo(551));
    if (CaricoImmagine(NumCelle, file, stato_.TabEtichetteEE)) {
        TipoVis_Click();
    } else {
        platform::Beep();
        Segnalazione(app_.Testo(238));
    }
}
