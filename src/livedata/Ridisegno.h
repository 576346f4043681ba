#pragma once
// The replay of the recorded samples onto the charts: records come newest
// first; on every chart that shows a channel, a readable value is joined by
// a line to the next newer record's value when that one was readable too,
// otherwise it is set as a single point. The replay stops after the first
// record older than the start of the time window, which draws the line that
// enters the chart at its left edge.
#include <QLineF>
#include <QPointF>
#include <QVector>

#include <array>
#include <cstdint>

class SorgenteRecord;

// What the replay draws on one chart, in the chart's own coordinates
// (sample number relative to the window start, value).
struct TracciaGrafico {
    int Canale = -1;  // the channel shown, -1 none
    QVector<QLineF> Linee;
    QVector<QPointF> Punti;
};

// `inizioTempo`: the start of the time axis (channel 16's axis start).
void RipercorroRecord(SorgenteRecord& sorgente, std::int32_t inizioFinestra, std::int32_t inizioTempo,
                      std::array<TracciaGrafico, 4>& tracce);
