#pragma once
#include "drivers/pk7drv/pk7medialibwnd.h"

class CAudioService;

// One level of a music source's audio service (a radio directory), browsed with the panel's
// service browse record; its parameters are the level's parent entry and its own entry (0 and 0
// at the top).
class CPK7AudioServiceWnd : public CPK7MediaLibWnd {
public:
    // Entry flags.
    enum Flag { kOpens = kServiceOpens, kPlays = kServicePlays, kAdds = kServiceAdds };

    CPK7AudioServiceWnd(CPK7BaseWindow* page, const CQMRect& rect, CPK7ServerClient* client, CAudioSystem* system,
                        CPK7StackWindow* stack, int param1, int param2, const CQMString& name, CAudioService* service);

    CQMString Title() override { return m_name; }
    void Select(int index) override;
    bool SendItemCommand(int play) override;
    bool CanPlay() override;
    bool CanAdd() override;
    void OpenSelected() override;
    void OnRecord(CQMMSG* record) override;

private:
    enum Action { kList = kServiceList, kPlay = kServicePlay, kAdd = kServiceAdd };
    void SendBrowse(int context, int entry, int action);
    int SelectedFlags() const;

    CAudioService* m_pService;
    CQMString m_name;
};
