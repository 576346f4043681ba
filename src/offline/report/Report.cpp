/*
 * Runs the print command: EseguoStampa asks for a printer, has StampoReport send the pages to it
 * and reports a failure through the callback. EseguoStampa owns the printer object and keeps it
 * until the failure message has been built, because that message takes its reason from Errore.
 */
#include "Report.h"

#include "PagineReport.h"

#include <ArchiviDB.h>
#include <Avvisi.h>
#include <Caratteri.h>
#include <MotivoErrore.h>
#include <PercorsoArchivio.h>
#include <SceltaStampa.h>
#include <Testi.h>

#include <QDir>

bool StampoReport(const DatiReport& dati, platform::Stampante& stampante)
{
    stampante.ImpostoOrientamento(1);
    stampante.ImpostoFormato(9);
    bool completo = true;
    for (const auto pagina : {Pagina1, Pagina2, Pagina3, Pagina4, Pagina5}) {
        const EsitoPagina esito = pagina(dati, stampante, MaxPag);
        completo = completo && esito == EsitoPagina::Completa;
        if (esito == EsitoPagina::Fermata)
            break;
    }
    // EndDoc stands first so that the short circuit cannot skip it: the job must be ended even
    // when a page failed.
    return stampante.EndDoc(completo) && completo;
}

QFont CarattereReport()
{
    QFont f(FamigliaProgramma());
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(10);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString PdfProposto(const QString& dirProgramma, const QString& targa)
{
    const auto percorso = platform::PercorsoSotto(dirProgramma, {{targa, archivio::LarghezzaFile}}, QStringLiteral(".PDF"));
    return percorso ? *percorso : QDir(dirProgramma).filePath(QStringLiteral("REPORT.PDF"));
}

void EseguoStampa(const DatiReport& dati, const QString& dirProgramma, const SceltaStampante& scelta,
                  const std::function<void(const TestoFile&)>& segnalazione)
{
    const std::unique_ptr<platform::Stampante> stampante = scelta(PdfProposto(dirProgramma, dati.InfScheda[8]));
    if (!stampante)
        return;
    // The hourglass goes up after the destination has been chosen and comes down before the beep
    // and the message.
    platform::Clessidra(true);
    const bool riuscita = StampoReport(dati, *stampante);
    platform::Clessidra(false);
    if (!riuscita) {
        platform::Beep();
        // The file that could not be written and why, where the printer knows.
        segnalazione(
            TestoFileConMotivo(dati.Lingua, TestoLingua(663 + 1000 * (dati.Lingua - 1)), stampante->Errore()));
    }
}

SceltaStampante SceltaDiSistema(QWidget* finestra, int lingua)
{
    // The returned function holds the window pointer, so the window must outlive it. Texts are
    // 1000 numbers apart per language: language 2 reads 1670.
    return [finestra, lingua](const QString& pdfProposto) {
        return platform::ScelgoStampante(finestra, TestoLingua(670 + 1000 * (lingua - 1)), pdfProposto,
                                         CarattereReport());
    };
}
