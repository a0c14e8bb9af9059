#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/qmrect.h"
#include "common/qmstring.h"

class CBroadcastMessageSet;
class CUKOButton;
class CUKOHighlightWindow;
class CUKOIconWindow;
class CUKOPageIndicator;
class CUKOQM;
class CUKOTextWindow;
class CUKOWindow;

// The page on a keypad's screen: the windows of one screen under a title bar (the title, a page
// icon, the zone's state at the right end, on demand a back button or a page indicator at the
// left). The keypad component drives it: touches on the screen, keys of the touch zones, the idle
// tick, the whole page drawn into a redraw's message set, the zone's volume over the title while
// a volume key is held. Pages of each kind derive from it and draw their content between the
// backgrounds and the windows.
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
    // The back button's command to its target window.
    static constexpr int kBackCommand = 2000;
    // The volume bar's packets, which a newer bar drops from the bus layer's queue.
    static constexpr int kVolumeBarTag = 1;
    static constexpr int kPageIconWidth = 48;
    static constexpr int kBackButtonWidth = 50;
    // The resource set of the page and zone icons.
    static constexpr int kIconSet = 4;

    // The pages a keypad makes; argument: the media page's (1: the zone is on) or, for the
    // all-zones-off page, the id of the page it replaces.
    enum class Kind { kHome, kMedia, kLights, kSecurity, kHVAC, kZone, kAllZonesOff };
    using Maker = std::function<std::unique_ptr<CUKOQMPage>(CUKOQM& keypad, Kind kind, int argument)>;

    CUKOQMPage(CUKOQM& keypad, int pageId);
    virtual ~CUKOQMPage();
    CUKOQMPage(const CUKOQMPage&) = delete;
    CUKOQMPage& operator=(const CUKOQMPage&) = delete;

    int ID() const { return m_nPageID; }
    // The zone's state on the title, the title bar drawn again when it changed, the windows'
    // ticks.
    virtual void Tick();
    virtual void Draw(CBroadcastMessageSet& set);
    virtual void DrawContent(CBroadcastMessageSet&) {}
    // To the windows in order: the first that takes it answers.
    virtual int OnKey(int key);
    virtual bool OnPenDown(int x, int y);
    virtual bool OnPenUp();
    virtual bool OnCommand(int, bool) { return false; }
    virtual void OnSourceChanged(int) {}

    CQMRect PageRect() const;
    CQMRect TitleBarRect() const;
    // The title in upper case over the whole bar, after the page icon when one is named.
    void CreateTitle(const CQMString& title, const CQMString& icon);
    // A white text centred on the bar, in the keypad's text size.
    CUKOTextWindow* AddTitleText(const CQMRect& rect, bool frame);
    // A negative size is the keypad's text size.
    CUKOTextWindow* AddTextWindow(const CQMRect& rect, const CQMString& text, int fontSize, std::uint32_t colour, int alignment,
                                  bool frame);
    // In upper case; the title bar is drawn again when it changed.
    void SetTitleText(const CQMString& text);
    // The back button (command 2000 to the target window) in place of the zone's state, or the
    // zone's state again.
    void ShowBackButton(bool show, CUKOWindow* target);
    // A page indicator for n pages at the bar's left end (none below 2).
    CUKOPageIndicator* SetPageCount(int n);
    void RemovePageIndicator();
    // Every window but the title bar and the frame windows goes.
    void DeleteContent();
    void DeleteChild(CUKOWindow* window);
    template <typename T>
    T* AddChild(std::unique_ptr<T> child) {
        T* added = child.get();
        m_children.push_back(std::move(child));
        return added;
    }
    // Windows the page does not own, drawn before its content.
    void AddBackground(CUKOWindow* window);
    void RemoveBackground(CUKOWindow* window);

    // The bar drawn again on its own, over the title, before the volume bar shows.
    void HideTitle();
    void ShowVolumeBar(int percent);
    // The title bar is drawn again on the next tick.
    void InvalidateTitle() { m_bTitleDirty = true; }
    // "ZONE_ON", "ZONE_MUTE", "ZONE_OFF" (another zone plays) or empty.
    CQMString ZoneStateIcon() const;

    CUKOQM& Keypad() const { return m_keypad; }
    CUKOTextWindow* TitleText() const { return m_pTitleText; }
    CUKOIconWindow* ZoneIcon() const { return m_pZoneIcon; }
    CUKOButton* BackButton() const { return m_pBackButton; }
    CUKOPageIndicator* PageIndicator() const { return m_pPageIndicator; }
    bool TitleDirty() const { return m_bTitleDirty; }
    bool Drawn() const { return m_bDrawn; }
    const std::vector<std::unique_ptr<CUKOWindow>>& Children() const { return m_children; }

private:
    // The child unlinked (the caller takes it), and every pointer the page keeps to it cleared.
    std::unique_ptr<CUKOWindow> Unlink(CUKOWindow* window);

    CUKOQM& m_keypad;
    int m_nPageID;
    CUKOPageIndicator* m_pPageIndicator = nullptr;
    CUKOButton* m_pBackButton = nullptr;
    CUKOHighlightWindow* m_pTitleBar = nullptr;
    CUKOTextWindow* m_pTitleText = nullptr;
    CUKOIconWindow* m_pZoneIcon = nullptr;
    std::vector<CUKOWindow*> m_backgrounds;
    std::vector<std::unique_ptr<CUKOWindow>> m_children;
    bool m_bTitleDirty = false;
    bool m_bDrawn = false;
};
