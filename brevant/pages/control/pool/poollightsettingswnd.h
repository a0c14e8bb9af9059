#pragma once
#include <vector>

#include "brevant/pages/control/pool/poolviewwnd.h"

class CFlatListWnd;
class CPoolLightRow;

// The colour lights one row each, by their place in the colour swim: in Light Colors mode each
// light's colour, in Color Swim mode each light's delay. Every change goes to the controller.
class CPoolLightSettingsWnd : public CPoolViewWnd {
public:
    static constexpr int kModeColourSwim = 0;
    static constexpr int kModeLightColours = 1;
    static constexpr int kCmdFirstRow = 2100;
    static constexpr int kCmdLastRow = 2199;
    static constexpr int kCmdLoadDefaults = 2200;
    static constexpr int kRowHeight = 50;
    static constexpr int kRowStep = 55;
    static constexpr int kButtonStrip = 30;
    static constexpr int kDefaultDelay = 10;  // five seconds
    static constexpr std::uint32_t kListStyle = 0x414;

    CPoolLightSettingsWnd(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, int colourMode);

    CQMWindow* SendCommand(int id) override;
    int OnCommand(int id, int fromChild) override;
    void OnPoolStatus() override;

    const std::vector<CPoolLightRow*>& GetRows() const { return m_rows; }
    // None while the rows fit the window.
    CFlatListWnd* GetList() const { return m_pList; }

private:
    // Each stage selector starts after the delays above it; rows from the index on redraw.
    void SetStartOffsets(std::size_t firstRedrawn);
    void LoadDefaults();

    std::vector<CPoolLightRow*> m_rows;  // children
    CFlatListWnd* m_pList = nullptr;     // a child, or none
};
