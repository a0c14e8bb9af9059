#pragma once
#include <memory>
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/frame/maintab.h"
#include "common/messagesink.h"

class CQMMSG;
class CQMQuery;
class CThermostat;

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
    CThermostat* FindModel(int id) const;
    // The item's model; null for an item without one.
    CThermostat* GetModel(const CTabItem* item) const;
    int GetModelCount() const { return static_cast<int>(m_models.size()); }
    // Every model's status throttle.
    void OnIdle();
    void ReleasePages(CPageWnd* keep) override;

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
    void ReadItems(CQMMSG& reply);
    // One plain item of the list; false when the reply ended inside it.
    bool ReadItem(CQMMSG& reply, int& id, CQMString& name, int& flags);

    CMessageSink m_sink;  // owns the tab's requests; it hears nothing itself
    std::vector<std::unique_ptr<CThermostat>> m_models;  // in item order
    int m_bSinkRegistered = 0;
};

// Tab kind 2 becomes the climate tab.
void RegisterClimateTab();
