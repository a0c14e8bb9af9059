#pragma once
#include <cstdint>
#include <memory>

#include "brevant/pages/media/kit/menupagebase.h"

class CAudioZoneData;
class CDividerWnd;
class CDrillWnd;
class CNavLinear;
class CPopupWnd;
class CQMMSG;

// The base of the music library pages: the drill-down header across the top with a divider under
// it, and the page's lists below. Going deeper or back slides the new content in over the old;
// the header grows while its deepest level shows a picture. A page stacked inside another library
// page shares that page's header and divider.
class CLibraryPage : public CMenuPageBase {
public:
    static constexpr int kHeaderCommand = 9000;
    static constexpr int kNoLevel = 0x7FFF;
    static constexpr int kShortHeader = 48;
    static constexpr int kTallHeader = 64;
    static constexpr std::uint32_t kHeightChangeMs = 250;
    static constexpr int kDeeper = 2;
    static constexpr int kBack = 3;
    static constexpr int kCompactHeight = 600;
    static constexpr int kCannotQueue = 0x100000;
    static constexpr int kEdgeStrip = 2;

    // The zone stays its owner's; a previous page lends its header and divider.
    CLibraryPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, CLibraryPage* previous);
    ~CLibraryPage() override;

    // Back to the header's root level.
    void OnReselect() override;
    using CQMWindow::Refresh;
    // Pages clear their lists and ask again.
    virtual void Refresh(int /*repaint*/) {}
    virtual CQMString GetTitle();
    // The main window is short.
    virtual bool IsCompact();
    // The page's popup in that parent and rectangle, for the caller to show and delete; the
    // genre popup of the zone unless the page offers another; none without a zone.
    virtual CPopupWnd* CreatePopup(CQMWindow* parent, const CQMRect& rect);
    // Places header and divider; pages extend it for their lists.
    virtual void Layout();

    void SetRect(const CQMRect& rect) override;
    int OnIdle(int busy) override;
    // The page's client rectangle below the header strip.
    CQMRect GetContentRect() const override;

    bool IsStacked() const { return m_pPrevious != nullptr; }
    // The Play (play 1) or Add (play 0) request of a header level; none without a zone, and
    // no Add for a source that cannot queue.
    std::unique_ptr<CQMMSG> BuildLibraryQuery(int kind, int a, int b, int index, int play) const;
    // The screen under the content rectangle: the starting picture of a slide.
    std::unique_ptr<CDIBDC> TakeSnapshot();
    // The content as laid out now, drawn off screen.
    std::unique_ptr<CDIBDC> RenderContent();
    // Slides the snapshot out and the new content in: deeper (2) from the right, back (3) from the left.
    void SlideFrom(std::unique_ptr<CDIBDC> snapshot, int transition);
    // 64 pixels while tall, else 48, over 250 ms; on the outermost page of a stack.
    void SetHeaderHeight(bool tall);

    CAudioZoneData* GetZone() const { return m_pZone; }
    CDrillWnd* GetHeader() const { return m_pHeader; }
    CDividerWnd* GetDivider() const { return m_pDivider; }
    int GetHeaderHeight() const { return m_nHeaderHeight; }
    int GetLevel() const { return m_nLevel; }
    bool IsHeightChanging() const { return m_pHeightMotion != nullptr; }

protected:
    // A stacked page shown inside this one takes this page's header height and lays itself out.
    void FollowHeader(CLibraryPage* stacked);

    // Which of the page's lists have completed once.
    int m_firstReply[4] = {};
    int m_nLevel = kNoLevel;

private:
    CLibraryPage* Outermost();
    // One step of a header height change; true when the height moved.
    bool StepHeight();
    void EndHeightChange();
    // Repaints the strips at the page's left and right edges from the main window.
    void RepaintEdges();

    CAudioZoneData* m_pZone;
    CDrillWnd* m_pHeader;      // a child of the outermost page
    CDividerWnd* m_pDivider;   // a child of the outermost page
    int m_nHeaderHeight = kShortHeader;
    std::unique_ptr<CNavLinear> m_pHeightMotion;
    std::unique_ptr<CDIBDC> m_pBackdrop;
    std::unique_ptr<CDIBDC> m_pPageImage;
    CLibraryPage* m_pPrevious;
};
