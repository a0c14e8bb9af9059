#pragma once
#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CAudioZoneData;
class CLibraryMenu;
class CTextLabel;

// The library area of a player source's media page: "Waiting For Media" while the source is not
// ready to be browsed, else the library menu, rebuilt when the zone's browse views change.
class CLibraryWnd : public CQMWindow, public CObjectSink {
public:
    static constexpr int kKindWaiting = 3002;
    static constexpr int kCentred = 18;

    CLibraryWnd(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone);
    ~CLibraryWnd() override;

    // True when the availability changed.
    bool UpdateState(int animate);
    int NotifyState(int, int, void*) override { return 1; }
    // 0 when it acted on the notice.
    int NotifyState(int zoneId, int bits) override;

    CLibraryMenu* GetMenu() const { return m_pMenu; }
    CTextLabel* GetWaitingLabel() const { return m_pWaiting; }
    int IsAvailable() const { return m_nAvailable; }

private:
    void DeleteMenu();

    CLibraryMenu* m_pMenu = nullptr;    // a child, or none
    CTextLabel* m_pWaiting = nullptr;   // a child, or none
    CAudioZoneData* m_pZone;
    int m_nAvailable = -1;
};
