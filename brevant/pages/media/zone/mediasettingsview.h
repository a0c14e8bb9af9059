#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/ui/qmwindow.h"

class CMediaLayoutPage;
class CQMMSG;
class CTabStripPanel;

// A settings layout the controller defines for an audio zone or a source: one or more pages of
// layout controls, with a tab strip to switch pages when there is more than one. Every control
// gets the context (the zone id), so that its records name the zone.
class CMediaSettingsView : public CQMWindow {
public:
    static constexpr std::int16_t kMsgLayoutRequest = 4618;
    static constexpr std::int16_t kMsgLayout = 4619;
    static constexpr int kFirstPageCommand = 1000;
    static constexpr int kLastPageCommand = 1100;
    static constexpr int kWideStripHeight = 100;

    // Asks for the layout and waits for it (the reply cache may hold it), then builds the pages.
    CMediaSettingsView(CQMWindow* parent, const CQMRect& rect, int kind, int layoutId, int context);
    ~CMediaSettingsView() override;

    // Page selections come from the view's own tab strip only; the commands of the controls
    // inside go no further.
    CQMWindow* SendCommand(int id) override;
    // Command ids 1000.. select page (id - 1000) of the list; others are ignored.
    void SelectPage(int commandId, int animate);
    void BuildControls(CQMWindow* target, const CMediaLayoutPage& page);

    int GetCurrentPage() const { return m_nCurrentPage; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    const CMediaLayoutPage* GetLayoutPage(int index) const {
        return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)].get() : nullptr;
    }
    CTabStripPanel* GetTabStrip() const { return m_pTabStrip; }
    CQMWindow* GetPageWindow() const { return m_pPageWindow; }
    // The window the page slides report their passes to; the tab strip unless set.
    void SetSlideHook(CQMWindow* hook) { m_pSlideHook = hook; }

private:
    void ReadLayout(CQMMSG* reply);
    // Slides from the old content to the new, left for a later page.
    void Slide(std::unique_ptr<CDIBDC> before, int index);

    int m_nCurrentPage = 0;
    int m_nContext;
    CTabStripPanel* m_pTabStrip = nullptr;  // a child
    CQMWindow* m_pPageWindow = nullptr;     // a child of the strip's content area
    CQMWindow* m_pSlideHook = nullptr;
    std::vector<std::unique_ptr<CMediaLayoutPage>> m_pages;
};
