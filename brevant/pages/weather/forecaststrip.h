#pragma once
#include <array>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CForecastDayWnd;

// The forecast as tiles side by side, for a wide, low area: one per day up to the tile count,
// the rest of the count empty slots. It asks for the report itself and rebuilds on every report.
class CForecastStrip : public CQMWindow, public CMessageSink {
public:
    static constexpr int kMaxTiles = 7;
    static constexpr int kTileWidth = 150;  // what a tile count of 0 chooses by

    // tileCount of 0 or less chooses by the width.
    CForecastStrip(CQMWindow* parent, const CQMRect& rect, int tileCount);
    ~CForecastStrip() override;

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;

    // Null for a slot without a tile.
    CForecastDayWnd* GetTile(int index) const;
    int GetTileCountSetting() const { return m_nTiles; }

private:
    void Rebuild(CQMMSG& record);
    void DeleteTiles();

    int m_nTiles;
    std::array<CForecastDayWnd*, kMaxTiles> m_tiles{};  // children, owned
};
