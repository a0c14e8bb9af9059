#pragma once
#include "drivers/korbixdrv/ukomedialibwnd.h"

class CAudioService;

// One level of a music source's audio service (a radio directory) on a keypad; its parameters
// are the level's parent entry and its own entry (0 and 0 at the top). Each entry offers the
// actions its flags allow: Add, Play, and Go to its own level.
class CUKOAudioServiceWnd : public CUKOMediaLibWnd {
public:
    CUKOAudioServiceWnd(CUKOQM* keypad, const CQMRect& rect, CUKOServerClient* client, CAudioSystem* system, CUKOStackWindow* stack,
                        int param1, int param2, const CQMString& name, CAudioService* service);

    CQMString Title() override { return m_name; }
    void Select(int index) override;
    void OnAction(const CUKORowAction& action) override;
    void OnRecord(CQMMSG* record) override;

private:
    void SendBrowse(int context, int entry, int action);
    void OpenSelected();

    CAudioService* m_pService;
    CQMString m_name;
};
