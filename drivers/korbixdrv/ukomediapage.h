#pragma once
#include "drivers/korbixdrv/ukoqmpage.h"

class CUKOSourceSelectWnd;

// The keypad's media page: the zone's sources (mode 0) or the window of the source it plays
// (mode 1); the zone turning off brings the sources, a new source its window, and keys 2 and 10
// switch by hand.
class CUKOMediaPage : public CUKOQMPage {
public:
    enum Mode { kSources = 0, kActiveSource = 1 };
    static constexpr int kPreviousCommand = 1000;
    static constexpr int kNextCommand = 1001;

    CUKOMediaPage(CUKOQM& keypad, bool showSource);

    void Build(int mode);
    void OnSourceChanged(int activeSourceId) override;
    int OnKey(int key) override;
    bool OnCommand(int id, bool pressed) override;

    int Mode() const { return m_nMode; }
    CUKOSourceSelectWnd* SourceList() const { return m_pSourceList; }

private:
    CQMRect ContentRect() const;

    int m_nMode = kSources;
    int m_nActiveSourceID = -1;
    CUKOSourceSelectWnd* m_pSourceList = nullptr;
};
