#pragma once
#include <functional>
#include <memory>

class CBroadcastMessageSet;
class CUKOQM;

// The page on a keypad's screen, as the keypad component drives it: touches on the screen, keys
// of the touch zones, the idle tick and the drawing into a redraw's message set.
class CUKOQMPage {
public:
    // The page ids the touch zones' keys name.
    static constexpr int kHome = 9;
    static constexpr int kMedia = 10;
    static constexpr int kLights = 11;
    static constexpr int kSecurity = 12;
    static constexpr int kHVAC = 13;
    // The zone page and the all-zones-off page.
    static constexpr int kNoId = -1;

    // The pages a keypad makes; argument: the media page's (1: the zone is on) or, for the
    // all-zones-off page, the id of the page it replaces.
    enum class Kind { kHome, kMedia, kLights, kSecurity, kHVAC, kZone, kAllZonesOff };
    using Maker = std::function<std::unique_ptr<CUKOQMPage>(CUKOQM& keypad, Kind kind, int argument)>;

    virtual ~CUKOQMPage() = default;
    virtual int ID() const = 0;
    virtual void OnPenDown(int x, int y) = 0;
    virtual void OnPenUp() = 0;
    virtual void OnKey(int key) = 0;
    virtual void Tick() = 0;
    virtual void Draw(CBroadcastMessageSet& set) = 0;
    virtual void OnSourceChanged(int sourceId) = 0;
    // The zone's volume over the page's title while a volume key is held; the title hidden first.
    virtual void HideTitle() = 0;
    virtual void ShowVolumeBar(int volume) = 0;
    // The volume bar went: the title is drawn again.
    virtual void InvalidateTitle() = 0;
};
