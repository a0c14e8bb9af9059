#pragma once
#include <memory>

#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CSecurityCodePad;
class CSecurityPartition;

// The keypad control of controller-defined layout pages: a code pad over a partition model that
// the panel fetches and owns. Without a definition the pad has no modes and its keys stay off.
class CSecurityKeypadPanel : public CQMWindow, public CObjectSink {
public:
    CSecurityKeypadPanel(CQMWindow* parent, const CQMRect& rect, int partitionId);
    ~CSecurityKeypadPanel() override;

    CSecurityPartition* GetPartition() const { return m_pPartition.get(); }
    CSecurityCodePad* GetCodePad() const { return m_pCodePad; }

    int NotifyState(int item, int flags) override;
    int NotifyState(int item, int flags, void*) override { return NotifyState(item, flags); }
    int OnCommand(int id, int fromChild) override;

private:
    std::unique_ptr<CSecurityPartition> m_pPartition;
    CSecurityCodePad* m_pCodePad = nullptr;
};
