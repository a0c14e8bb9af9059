#pragma once
#include <cstdint>
#include <vector>

#include "brevant/ui/popupwnd.h"
#include "common/messagesink.h"

class CQMPushButton;

// Which genres the zone's random play draws from: one toggle per genre of the controller's list
// in a grid, "All On", "All Off" and "Play Random" under it. The choice goes back to the
// controller before random play starts and when the popup closes, whenever it changed.
class CGenrePopup : public CPopupWnd, public CMessageSink {
public:
    static constexpr std::int16_t kMsgGenresRequest = 4350;
    static constexpr std::int16_t kMsgGenres = 4351;
    static constexpr std::int16_t kMsgSelection = 4352;
    static constexpr std::int16_t kMsgPlayRandom = 4354;
    enum Command { kAllOn = 1000, kAllOff = 1001, kPlayRandom = 1002, kGenreToggled = 1003 };
    static constexpr int kRowHeight = 40;
    static constexpr int kGap = 5;
    static constexpr int kCellGap = 2;
    static constexpr int kSmallestRow = 40;
    static constexpr int kSparseRow = 51;
    static constexpr int kSparseRowHeight = 50;
    static constexpr int kSingleColumnWidth = 300;
    // A genre on the wire takes at least its two 16-bit fields and an empty string.
    static constexpr int kSmallestGenreBytes = 8;

    CGenrePopup(CQMWindow* parent, const CQMRect& rect, int zoneID);
    ~CGenrePopup() override;

    void SendSelection();
    CQMWindow* SendCommand(int id) override;
    void OnMessage(CQMMSG* record) override;

    int GetGenreCount() const { return static_cast<int>(m_genres.size()); }
    CQMPushButton* GetGenreButton(int i) const { return m_genres[static_cast<std::size_t>(i)]; }
    CQMWindow* GetButton(int command) const;
    // The rectangle the genres share, in the popup's coordinates.
    const CQMRect& GetGridArea() const { return m_grid; }
    int IsChanged() const { return m_bChanged; }

    // Columns and rows of the grid for count genres in an area of that height.
    static void GridShape(int count, int height, int* columns, int* rows);

private:
    void BuildButtonRow(const CQMRect& client);
    void BuildGrid(CQMMSG* record);
    void RemoveGenres();

    CQMWindow* m_pBody = nullptr;  // a child: the title bar's panel
    std::vector<CQMPushButton*> m_genres;  // children of the body
    CQMWindow* m_buttons[3] = {};
    CQMRect m_grid;
    int m_nZoneID;
    int m_bChanged = 0;
};
