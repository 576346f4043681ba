/*
 * Turns records into lines and points for the charts, keeping just the record read before as the
 * newer neighbour.
 */
#include "Ridisegno.h"

#include "FileGrafici.h"
#include "NumeroVivo.h"

void RipercorroRecord(SorgenteRecord& sorgente, std::int32_t inizioFinestra, std::int32_t inizioTempo,
                      std::array<TracciaGrafico, 4>& tracce)
{
    // Blank, so the first record read has no neighbour value and gives points.
    QByteArray precedente(LunghezzaRecord, ' ');
    QByteArray record;
    const qint64 limite = qint64(inizioTempo) + inizioFinestra;
    while (sorgente.Precedente(record)) {
        const std::int32_t n = NumeroRecord(record);
        const std::int32_t np = NumeroRecord(precedente);
        if (n > 0) {
            for (TracciaGrafico& t : tracce) {
                if (t.Canale < 0)
                    continue;
                double y = 0;
                if (!NumeroVivo(CampoRecord(record, t.Canale), &y))
                    continue;
                const double x = double(n) - inizioFinestra;
                double yp = 0;
                // With the window starting at 100, values 8 at sample 121 and 7 at 120 give a line
                // from (21, 8) to (20, 7).
                if (np > 0 && NumeroVivo(CampoRecord(precedente, t.Canale), &yp))
                    t.Linee.append(QLineF(double(np) - inizioFinestra, yp, x, y));
                else
                    t.Punti.append(QPointF(x, y));
            }
        }
        // Tested after drawing, so the first older record is still joined.
        if (n >= 0 && n < limite)
            break;
        precedente = record;
    }
}
