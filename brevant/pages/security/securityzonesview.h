#pragma once
#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CSecurityPartition;
class CSecurityZoneList;

// Every zone of the partition with its indicators, in definition order.
class CSecurityZonesView : public CQMWindow, public CObjectSink {
public:
    CSecurityZonesView(CQMWindow* parent, const CQMRect& rect, CSecurityPartition* partition);
    ~CSecurityZonesView() override;

    // The rows point at the zones, so a repaint shows their new states.
    void OnSinkNotify(int id);
    int NotifyState(int item, int flags, void*) override { return NotifyState(item, flags); }
    int NotifyState(int item, int) override {
        OnSinkNotify(item);
        return 1;
    }
    CSecurityZoneList* GetList() const { return m_pList; }

private:
    CSecurityPartition* m_pPartition;
    CSecurityZoneList* m_pList;
};
