#include "Programma.h"

#include <QLabel>

namespace archivio {

namespace {

constexpr FormaFinestra Forma{"Programma", Genere::Immagine, false, true, 301,
                              "TastoProg", Qt::Key_F1, "F1", 113, true};

}  // namespace

Programma::Programma(Applicazione& app, Collegamento& link, QWidget* genitore)
    : FinestraSchede(app, link, Forma, genitore)
{
}

void Programma::Segnalazione(const QString& testo)
{
    FinestraSchede::Segnalazione->setText(testo);
}

void Programma::Abilito(bool abilitata)
{
    setEnabled(abilitata);
}

void Programma::TastoPrincipale_Click()
{
}

}  // namespace archivio
