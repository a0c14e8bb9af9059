#pragma once
#include <memory>

#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CDIBDC;
class CSecurityCodeEntry;
class CSecurityModeStrip;
class CSecurityPartition;
class CSecurityStatusPanel;
class CTextLabel;

// View 0 of the security page: the partition's state in large text over the zone and fault
// panes, and the arming modes along the bottom. A mode that takes a code slides the code entry
// in over the panes.
class CSecurityStatusView : public CQMWindow, public CObjectSink {
public:
    static constexpr int kCodeSentCommand = 11038;
    static constexpr int kStatusDelayMs = 5000;
    static constexpr int kRegionGap = 3;
    static constexpr int kModeWidth = 100;

    CSecurityStatusView(CQMWindow* parent, const CQMRect& rect, CSecurityPartition* partition);
    ~CSecurityStatusView() override;

    void OnPartitionChanged(int redraw);
    void UpdateText(int redraw);
    // The state text of a status word, "Working..." aside.
    static CQMString StateText(int status);
    void CloseCodeEntry();

    int OnCommand(int id, int fromChild) override;
    void OnTimer() override;
    // A closed code entry is deleted here, outside the calls of its own keys.
    int OnIdle(int busy) override;
    void OnSinkNotify(int id);
    int NotifyState(int item, int flags, void*) override { return NotifyState(item, flags); }
    int NotifyState(int item, int) override {
        OnSinkNotify(item);
        return 1;
    }

    CTextLabel* GetStateText() const { return m_pStateText; }
    CSecurityStatusPanel* GetPanel() const { return m_pPanel; }
    CSecurityModeStrip* GetModeStrip() const { return m_pModeStrip; }
    CSecurityCodeEntry* GetCodeEntry() const { return m_pCodeEntry; }
    CQMWindow* GetContainer() const { return m_pContainer; }
    int IsWorking() const { return m_bWorking; }

private:
    void OpenCodeEntry(int modeIndex);
    // The old image leaves by half its height while the new one comes in over its whole height:
    // upwards when opening, downwards when closing; the mode strip stays.
    void SlideTransition(CDIBDC* oldImage, CDIBDC* newImage, int opening);

    CSecurityPartition* m_pPartition;
    CSecurityStatusPanel* m_pPanel = nullptr;
    CTextLabel* m_pStateText = nullptr;
    int m_bWorking = 0;
    int m_bAlarmSeen = 0;
    std::unique_ptr<CQMWindow> m_pHeldContainer;  // the container while a code entry replaces it
    CQMWindow* m_pContainer = nullptr;
    CSecurityModeStrip* m_pModeStrip = nullptr;
    CSecurityCodeEntry* m_pCodeEntry = nullptr;
    std::unique_ptr<CSecurityCodeEntry> m_pClosedEntry;
};
