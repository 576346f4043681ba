#pragma once
// The off-line editor: the installer picks an archived EEPROM image, sees
// its vehicle card, opens it on nineteen tabs (sixteen editable pages that
// mirror the tuning and settings pages, three read-only ones) and stores it
// back over the archived file or under a new vehicle card. It never talks
// to the ECU. A save is validated page by page, written into a copy of the
// image and put in place through temporary files; the pages take the saved
// state only once both files are written.
#include "PagineOff.h"

#include <QDialog>
#include <QHash>
#include <QSet>

#include <array>
#include <functional>
#include <memory>

class Applicazione;
class CampoValore;
class Collegamento;
class ComboValore;
class GrigliaMappa;
class PaginaImpostazioni;
class PagineSolaLettura;
class PaginaTaratura;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class RigheSchede;

class MessaPOff : public QDialog {
    Q_OBJECT
public:
    MessaPOff(Applicazione& app, Collegamento& link, QWidget* genitore = nullptr);
    ~MessaPOff() override;

    // ---- Window state ---------------------------------------------------
    const ContestoOff& Contesto() const { return contesto_; }
    const QString& NomeFileEE() const { return nomeFileEE_; }
    const QString& ImmagineEE() const { return immagineEE_; }
    const TabelleParametri& TabelleOff() const { return tabelleOff_; }
    bool ModoModifica() const;

    // ---- Controls ---------------------------------------------------------
    QListWidget* ElencoEsi() const { return elencoEsi_; }
    const QStringList& NomeEsi() const { return nomeEsi_; }
    QGroupBox* Scheda() const { return scheda_; }
    QLabel* Inf_Scheda(int i) const { return infScheda_[size_t(i)]; }
    QLabel* T_E() const { return tE_; }
    QLabel* CodTipoC() const { return codTipoC_; }
    QLabel* LabF() const { return labF_; }
    QTabWidget* Cartelle() const { return cartelle_; }
    RigheSchede* RigheCartelle() const { return righe_; }
    QLabel* Segnalazione() const { return segnalazione_; }
    QPushButton* Rinomina() const { return rinomina_; }
    QPushButton* Seleziona() const { return seleziona_; }
    QPushButton* Salva() const { return salva_; }
    QPushButton* Stampa() const { return stampa_; }
    QPushButton* Esci() const { return esci_; }
    // Tuning page 0 to 8.
    PaginaTaratura* PaginaT(int pagina) const { return pagineT_[size_t(pagina)]; }
    // The control that shows a field (a box, a combo, a map grid).
    QWidget* Controllo(const CampoOff& campo) const;
    // What every editable page shows now, as a save takes it.
    ValoriOff Valori() const;
    // Tabs 16 to 18 as their labels show them: filled by the load, left as
    // they are by a save.
    const VistaSolaLettura& SolaLettura() const { return solaLetturaMostrata_; }

    // The report's hook: `Stampa` and F8 call it.
    std::function<void()> StampoReport;

    // ---- Handlers -----------------------------------------------------------
    void ElencoEsi_Click();
    void Seleziona_Click();
    // True when the image was saved.
    bool Salva_Click();
    void Rinomina_Click();
    void TornoElenco();
    void CostruiscoElenco(bool dopoSalvaConNome);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    bool focusNextPrevChild(bool avanti) override;

private:
    void ImpostoPagine();
    void CostruiscoPagineImpostazioni();
    void CostruiscoPagineSolaLettura();
    void MostroVista(const VistaOff& vista);
    void MostroSolaLettura(const VistaSolaLettura& v);
    void MostroErrore(const EsitoOff& esito);
    // The save's checks; a refusal shows its message and its field.
    bool ControlloSalvataggio();
    // Whether the save's checks refuse, each field at fault locked.
    bool RifiutoSoloBloccati() const;
    bool ScrivoSalvataggio();
    int RigaScelta() const;
    void ModoElenco();
    void ModoEdit();
    void AggiornoVisibili();
    void LegoFrequenzaMinimo();
    // A key that changes the page, used; false for any other key.
    bool TastoPagina(const QKeyEvent* tasto);

    Applicazione& app_;
    Collegamento& link_;

    ContestoOff contesto_;
    QString nomeFileEE_;
    QString immagineEE_;
    TabelleParametri tabelleOff_;
    VistaOff vista_;
    VistaSolaLettura solaLetturaMostrata_;
    // Combos in which the installer picked an entry since the load or the
    // last save.
    QSet<CampoOff> scelti_;
    bool caricamento_ = false;

    QListWidget* elencoEsi_ = nullptr;
    QStringList nomeEsi_;
    QGroupBox* scheda_ = nullptr;
    std::array<QLabel*, 9> labScheda_{};
    std::array<QLabel*, 9> infScheda_{};
    QLabel* tE_ = nullptr;
    QLabel* codTipoC_ = nullptr;
    QLabel* labF_ = nullptr;
    QTabWidget* cartelle_ = nullptr;
    RigheSchede* righe_ = nullptr;
    QLabel* segnalazione_ = nullptr;
    QPushButton* rinomina_ = nullptr;
    QPushButton* seleziona_ = nullptr;
    QPushButton* salva_ = nullptr;
    QPushButton* stampa_ = nullptr;
    QPushButton* esci_ = nullptr;

    std::array<PaginaTaratura*, 9> pagineT_{};
    // The settings pages, in the settings window's order.
    std::array<PaginaImpostazioni*, 7> pagineI_{};
    std::array<QWidget*, 19> pagine_{};
    QHash<CampoOff, QWidget*> controlliImp_;
    std::unique_ptr<PagineSolaLettura> solaLettura_;
};
