#pragma once
#include <memory>
#include <vector>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CPoolModel;
class CRoundRect;

// The pool's circuits of a layout page as a grid of tiles, lit while on, with a "See Alerts"
// tile that shows only while the controller has alerts. It keeps a model of its own and asks
// for the status every 10 s.
class CPoolCircuitGrid : public CQMWindow, public CMessageSink {
public:
    static constexpr int kType = 118;
    static constexpr int kRequestMs = 10000;
    static constexpr COLORREF kOnText = 0x00FF00;
    static constexpr COLORREF kAlertText = 0x0000FF;
    static constexpr int kTileRadius = 6;

    struct Shape {
        int columns;
        int rows;
        int tileWidth;
        int tileHeight;  // 1 or more
        int font;
    };
    // Tiles as near the wanted aspect (width x 10 / height at most 90) as columns give; a font
    // taller than the tiles lowers the wanted aspect as far as 70.
    static Shape ComputeShape(int count, int width, int height, int fontSize);

    // The control value goes unused.
    CPoolCircuitGrid(CQMWindow* parent, const CQMRect& rect, int fontSize, int controlValue);
    ~CPoolCircuitGrid() override;

    void RequestStatus();

    void OnMessage(CQMMSG* record) override;
    void OnTimer() override;
    void Draw(CQMDC* dc) override;

    struct Tile {
        int circuitId;
        CTextLabel* label;  // a child
    };
    const std::vector<Tile>& GetTiles() const { return m_tiles; }
    CTextLabel* GetAlertTile() const { return m_pAlerts; }
    CPoolModel* GetModel() const { return m_pModel.get(); }
    COLORREF GetTileFace() const { return m_tileFace; }
    COLORREF GetOffText() const { return m_offText; }

private:
    CTextLabel* AddTile(const CQMRect& cell, const CQMString& text, int font);
    void ShowAlerts();

    std::unique_ptr<CRoundRect> m_pBackground;
    std::vector<Tile> m_tiles;
    CTextLabel* m_pAlerts = nullptr;  // a child
    std::unique_ptr<CPoolModel> m_pModel;
    COLORREF m_tileFace;
    COLORREF m_offText;
};
