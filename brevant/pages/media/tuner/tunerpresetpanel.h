#pragma once
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CAudioZoneData;
class CQMPushButton;
class CTunerPageLink;
class CTunerPresetList;

// The grid of a tuner zone's favourites (or numbered preset slots), filled column by column: a
// tap tunes the zone to the preset, a hold opens its edit popup (deletes it, in satellite mode),
// and in select mode a tap stores the current station into the slot. The preset playing is
// selected.
class CTunerPresetPanel : public CQMWindow, public CObjectSink {
public:
    static constexpr int kTapCommand = 1020;
    static constexpr int kHoldCommand = 1200;
    static constexpr int kLastHoldCommand = 1300;
    static constexpr int kPopupClosed = 100000;
    static constexpr int kMinRowHeight = 55;
    static constexpr int kMaxCellHeight = 65;
    static constexpr int kMaxCellWidth = 200;
    static constexpr int kCellGap = 5;
    static constexpr int kPopupKeyboardHeight = 250;

    struct Grid {
        int columns;
        int rows;
        bool operator==(const Grid&) const = default;
    };
    // Columns and rows for count presets in a panel of that height.
    static Grid GridFor(int count, int height);

    CTunerPresetPanel(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone, CTunerPageLink* page,
                      CTunerPresetList* list);
    ~CTunerPresetPanel() override;

    CQMWindow* SendCommand(int id) override;
    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int id, int bits) override;

    void SelectPreset(int id);
    void ToggleSelectMode();
    bool IsSelectMode() const { return m_bSelectMode != 0; }
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    CQMPushButton* GetButton(int index) const;

private:
    void RebuildGrid();
    void DropButtons();
    void OpenEditPopup(int index);

    CAudioZoneData* m_pZone;
    CTunerPresetList* m_pList;
    std::vector<CQMPushButton*> m_buttons;  // children
    int m_nSelectedID = -1;
    CTunerPageLink* m_pPage;
    int m_bSelectMode = 0;
    int m_bCreated = 0;
};
