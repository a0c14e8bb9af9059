/*
 * Lines up forecast tiles side by side and replaces them all on a new report. The constructor
 * registers and asks for a report; a change message or connection state 1 asks again. Rebuild
 * deletes the old tiles, reads the report, settles how many tiles to make and creates them from
 * the left.
 */
#include "brevant/pages/weather/forecaststrip.h"

#include <algorithm>

#include "brevant/core/weatherreport.h"
#include "brevant/pages/weather/forecastdaywnd.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

CForecastStrip::CForecastStrip(CQMWindow* parent, const CQMRect& rect, int tileCount)
    : CQMWindow(parent, rect, kKindPlain), m_nTiles(std::min(tileCount, static_cast<int>(kMaxTiles))) {
    if (CQMServer* server = GetServer()) server->AddSink(this);
    CWeatherReport::Request(ID());
}

CForecastStrip::~CForecastStrip() {
    DeleteTiles();
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

CForecastDayWnd* CForecastStrip::GetTile(int index) const {
    return index >= 0 && index < kMaxTiles ? m_tiles[static_cast<std::size_t>(index)] : nullptr;
}

void CForecastStrip::DeleteTiles() {
    for (CForecastDayWnd*& tile : m_tiles) {
        if (!tile) continue;
        // Taken out of the child list before the delete, so the window keeps no pointer to a dead
        // tile.
        RemoveChild(tile);
        delete tile;
        tile = nullptr;
    }
}

void CForecastStrip::OnMessage(CQMMSG* record) {
    if (record->MessageID() == CWeatherReport::kMsgChanged) CWeatherReport::Request(ID());
    if (record->MessageID() == CWeatherReport::kMsgReport) Rebuild(*record);
}

void CForecastStrip::OnConnectionChanged(int state) {
    if (state == 1) CWeatherReport::Request(ID());
}

void CForecastStrip::Rebuild(CQMMSG& record) {
    // The old tiles go first, so an unreadable report leaves the strip without tiles.
    DeleteTiles();
    record.ResetRead();
    CWeatherReport report;
    if (!report.Read(record)) return;
    const CQMRect client = GetClientRect();
    int tiles = m_nTiles;
    if (tiles <= 0) tiles = std::min(client.width / kTileWidth, static_cast<int>(kMaxTiles));
    const int days = std::min(report.GetForecastCount(), tiles);
    // Guards the division below. days was worked out before this, so a strip too narrow for one
    // tile gets a single empty one.
    tiles = std::max(tiles, 1);
    CQMRect rest = client;
    // The division drops the remainder: 503 pixels over 5 tiles give 100 each and leave 3 unused
    // at the right.
    const int column = client.width / tiles;
    for (int i = 0; i < tiles; ++i) {
        // Slots past the last day get a null day, which makes an empty tile.
        auto* tile = new CForecastDayWnd(this, rest.BreakOffLeft(column, 0), i < days ? report.GetForecastDay(i) : nullptr, i);
        AddChild(tile);
        m_tiles[static_cast<std::size_t>(i)] = tile;
    }
    if (IsOnScreen() && g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
}
