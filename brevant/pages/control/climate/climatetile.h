#pragma once
#include <memory>
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/frame/maintab.h"
#include "common/messagesink.h"
#include "common/qmrect.h"
#include "common/qmtypes.h"

class CQMMSG;
class CQMQuery;
class CThermostat;
class CTimeZoom;

// The climate tab of the overview: one tile item per thermostat of the controller's list, each
// with its live model (group members flagged 0x40 have none), redrawn as the models change.
class CClimateTile : public CMainTab, public CObjectSink {
public:
    static constexpr int kType = kTypeBase + 2;
    static constexpr int kGroupHeader = 0x400000;
    static constexpr int kNoModel = 0x40;

    // The replies of the tab list's requests: the item list (2010) and the display code (2006).
    CClimateTile(CQMQuery* items, CQMQuery* displayCode);
    ~CClimateTile() override;

    void AddThermostat(int id, const CQMString& name, int flags);
    // The controller's thermostat list (2011): items, groups and models, up to the last whole item.
    void ReadItems(CQMMSG& reply);
    CThermostat* FindModel(int id) const;
    // The item's model; null for an item without one.
    CThermostat* GetModel(const CTabItem* item) const;
    int GetModelCount() const { return static_cast<int>(m_models.size()); }
    // Every model's status throttle.
    void OnViewIdle() override;
    // The pages go, the history views' shared zoom with the last of them, and the next page
    // opens on temperature.
    void ReleasePages(CPageWnd* keep) override;
    // The item's HVAC page, hidden until the frame shows it; the zoom is made with the first page.
    CPageWnd* CreateItemPage(int index, int tileSized, CQMWindow* parent, CTabItem* item, const CQMRect& rect) override;
    CTimeZoom* GetZoom() const { return m_pZoom.get(); }

    // The item's live tile: the temperature and the set points of its mode, or "OffLine"; a
    // set point that is active pulses through the item's level.
    int DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags) override;
    // The pulse rises over 250 ms, holds 750 ms and fades over 250 ms while a set point is active.
    void OnLevelDone(CTabItem* item) override;
    // A pulse step redraws only the set-point third of the tile's body.
    bool OnLevelChanged(CTabView* view, int old, CTabItem* item, CDIBDC* image, CQMRect* rect) override;
    // The inner bands of the tile and, for a mode with set points, the band of their colours.
    void DrawItemBackground(CQMDC* dc, CTabItem* item);
    virtual void DrawSetPointValue(CQMDC* dc, const CQMRect& rect, const CThermostat& model, int typeId, int level);
    // The tile's text colour for a thermostat without set points.
    static COLORREF DimTextColor();

    // A model changed: its items' tiles are drawn again.
    void OnSinkNotify(int id, int kind);
    int NotifyState(int item, int flags, void*) override { return NotifyState(item, flags); }
    int NotifyState(int item, int flags) override {
        OnSinkNotify(item, flags);
        return 1;
    }

    // The view an HVAC page opens on, kept across pages: 1 temperature, 2 humidity, 4 schedules,
    // 8 history.
    static int GetLastView();
    static void SetLastView(int view);

private:
    // One plain item of the list; false when the reply ended inside it.
    bool ReadItem(CQMMSG& reply, int& id, CQMString& name, int& flags);
    // The item's rectangle below its label band, inset by 4.
    CQMRect BodyRect(const CTabItem* item) const;

    CMessageSink m_sink;  // owns the tab's requests; it hears nothing itself
    std::vector<std::unique_ptr<CThermostat>> m_models;  // in item order
    std::unique_ptr<CTimeZoom> m_pZoom;
    int m_bSinkRegistered = 0;
};

// Tab kind 2 becomes the climate tab.
void RegisterClimateTab();
