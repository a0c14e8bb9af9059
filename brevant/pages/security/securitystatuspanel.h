#pragma once
#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CSecurityPartition;
class CSecurityZoneList;
class CTextListWnd;

// The two panes under the state text: the zones that are faulted or bypassed, and the
// security system's fault texts.
class CSecurityStatusPanel : public CQMWindow, public CObjectSink {
public:
    CSecurityStatusPanel(CQMWindow* parent, const CQMRect& rect, CSecurityPartition* partition);
    ~CSecurityStatusPanel() override;

    // Both panes refilled from the partition; shown on the screen unless the panel is offline.
    void OnSinkNotify(int id);
    int NotifyState(int item, int flags, void*) override { return NotifyState(item, flags); }
    int NotifyState(int item, int) override {
        OnSinkNotify(item);
        return 1;
    }

    CSecurityZoneList* GetZonePane() const { return m_pZones; }
    CTextListWnd* GetFaultPane() const { return m_pFaults; }

private:
    void Fill(int refresh);

    CSecurityPartition* m_pPartition;
    CSecurityZoneList* m_pZones = nullptr;
    CTextListWnd* m_pFaults = nullptr;
};

// The list settings both panes and the zones view share.
void ApplySecurityListStyle(CQMWindow* list);
