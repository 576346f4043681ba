#pragma once
// The calibration frames the ECU sends by itself while it calibrates: the
// progress frames "T" store their values for the views' refresh, the result
// frames "V" write the views' result labels, and the type digit of either
// switches between live data, the first-acquisition view AutoTar (types 1
// to 4) and the manual-calibration view ManTar (type 5). ModoDati, the mode
// in force, is the link's. No widgets here: the views are reached through
// VisteTaratura.
#include <ServiziImpostazioni.h>

#include <QString>
#include <array>

class Applicazione;
class Collegamento;

// The result labels of the calibration views.
enum class GruppoRisultati { TPSTar, GiriTar, LambdaTar, MotorinoTar, DatiTar };

// What the calibration frames ask of the two views.
class VisteTaratura {
public:
    virtual ~VisteTaratura() = default;
    // Prepares AutoTar for an automatic type and shows it; AutoTar may be open.
    virtual void AproAutoTaratura(int tipo) = 0;
    // Opens a new ManTar.
    virtual void AproTaraturaManuale() = 0;
    // The view of the type (1 to 4 AutoTar, 5 ManTar) takes the focus.
    virtual void Fuoco(int tipo) = 0;
    // The instruction under the AutoTar chart.
    virtual void SegnalazioneAutoTar(const QString& testo) = 0;
    // The caption of ManTar: the manual step in progress.
    virtual void TitoloManTar(const QString& testo) = 0;
    // One result label of the open view.
    virtual void Risultato(GruppoRisultati gruppo, int indice, const QString& testo) = 0;
};

// One value of the running calibration: the text shown at the last refresh
// and the text of the latest progress frame, right-aligned in 8 characters.
struct TestoTaratura {
    QString Precedente;
    QString Attuale;
};

class Taratura : public ServiziTaratura {
public:
    Taratura(Applicazione& app, Collegamento& link);

    VisteTaratura* Viste = nullptr;

    std::array<TestoTaratura, 6> TestiTaratura;
    // Progress frames of the current step: the X of the newest chart point.
    double NumCampioneTar = 0;
    // A progress frame waits for the views' refresh.
    bool NuoviDatiTar = false;
    // The TPS maximum of the previous type 1 progress frame, -1 none.
    double UltimoMassimoTPS = -1;

    void ElaboroTaratura(const QByteArray& trama) override;
    void ElaboroValori(const QByteArray& trama) override;
    // Switches views for the type digit of a frame; ModoDati is then set by the caller.
    void CambioModo(int tipo);

private:
    // The start both handlers share: false when the frame is dropped.
    bool InizioComune(const QByteArray& trama, int* tipo);
    void ProgressoTPS(const QByteArray& trama);
    void ScrivoRisultati(int tipo, const QByteArray& trama);

    Applicazione& app_;
    Collegamento& link_;
};
