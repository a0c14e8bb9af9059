#pragma once
#include <cstdint>

#include "brevant/ui/layoutwnd.h"
#include "common/messagesink.h"

// A panel of controls that the controller pushes: it subscribes to a key and rebuilds its
// children from every control set the controller sends for that key. Type 168 watches a key's
// control records (4448); type 184 a device's live controls (4725).
class CLiveLayoutPanel : public CLayoutWnd, public CMessageSink {
public:
    static constexpr int kTypeKeyed = 168;
    static constexpr int kTypeDevice = 184;
    static constexpr std::int16_t kMsgWatch = 4086;
    static constexpr std::int16_t kMsgUnwatch = 4088;
    static constexpr std::int16_t kMsgSubscribe = 4447;
    static constexpr std::int16_t kMsgControls = 4448;
    static constexpr std::int16_t kMsgOpen = 4720;
    static constexpr std::int16_t kMsgClose = 4722;
    static constexpr std::int16_t kMsgAskControls = 4724;
    static constexpr std::int16_t kMsgDeviceControls = 4725;

    CLiveLayoutPanel(CQMWindow* parent, const CQMRect& rect, int callerValue, int controlType, int secondKey, int key,
                     int layoutValue);
    ~CLiveLayoutPanel() override;

    int GetSubscribedKey() const { return m_nSubscribedKey; }

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;
    void OnShow(int show, int force) override;

private:
    void Subscribe();
    void Rebuild(CQMMSG* record);

    int m_nControlType;
    int m_nSubscribedKey = -1;
    int m_nWatchedKey;
};
