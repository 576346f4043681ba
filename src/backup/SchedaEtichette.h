#pragma once
// The card of the backup and restore windows: the nine card fields as
// labels under their captions (`LabScheda`, `Inf_Scheda`, the notes
// word-wrapped) and the kind label `T_E`, filled from a row's ten values.
#include <QGroupBox>
#include <QVariant>

#include <array>

class Applicazione;
class QLabel;

namespace archivio {
struct VoceElenco;
}

class SchedaEtichette : public QGroupBox {
    Q_OBJECT
public:
    SchedaEtichette(const Applicazione& app, QWidget* genitore);

    std::array<QLabel*, 9> LabScheda{};
    std::array<QLabel*, 9> Inf_Scheda{};
    QLabel* T_E;

    // The ten values MARCA .. FILE, TIPOEE (Null shown empty).
    void Mostro(const QVariantList& riga);
    void PulisciScheda();
    // The card of a list line, read from table `tabella` of the database
    // `fileDB`; a database that cannot be read, or a line without its card,
    // leaves the card as it was.
    void MostroVoce(const QString& fileDB, const QString& tabella, const archivio::VoceElenco& voce);
};
