#pragma once
#include <cstdint>
#include <vector>

#include "brevant/pages/lighting/lightingreplies.h"
#include "brevant/ui/popupwnd.h"
#include "common/messagesink.h"

class CLightingScheduleEvent;
class CQM3DButton;
class CQMPushButton;
class CTextListWnd;

// The popup that adds commands to a schedule event: a keypad's buttons or a switch's commands,
// chosen from the controller's lists. Once it closes after an add, the event's commands are
// fetched again.
class CLightingCommandPicker : public CPopupWnd, public CMessageSink {
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 420;
    static constexpr int kKeypads = 0;
    static constexpr int kSwitches = 1;
    static constexpr int kCmdKeypads = 1000;
    static constexpr int kCmdSwitches = 1001;
    static constexpr int kCmdDevice = 1002;
    static constexpr int kCmdAdd = 11031;
    static constexpr std::int16_t kMsgKeypadsRequest = 3228;
    static constexpr std::int16_t kMsgKeypads = 3229;
    static constexpr std::int16_t kMsgKeypadCommandsRequest = 3230;
    static constexpr std::int16_t kMsgKeypadCommands = 3231;
    static constexpr std::int16_t kMsgSwitchesRequest = 3232;
    static constexpr std::int16_t kMsgSwitches = 3233;
    static constexpr std::int16_t kMsgSwitchCommandsRequest = 3234;
    static constexpr std::int16_t kMsgSwitchCommands = 3235;
    static constexpr std::uint32_t kFlashMs = 500;

    CLightingCommandPicker(CQMWindow* parent, const CQMRect& rect, CLightingScheduleEvent& event);
    ~CLightingCommandPicker() override;

    int GetMode() const { return m_nMode; }
    bool HasAdded() const { return m_bAdded; }
    CTextListWnd* GetDeviceList() const { return m_pDevices; }
    CTextListWnd* GetCommandList() const { return m_pCommands; }
    CQMPushButton* GetKeypadsButton() const { return m_pKeypads; }
    CQMPushButton* GetSwitchesButton() const { return m_pSwitches; }
    CQM3DButton* GetAddButton() const { return m_pAdd; }

    int OnCommand(int id, int count) override;
    CQMWindow* SendCommand(int id) override;
    void OnMessage(CQMMSG* record) override;

private:
    void Build();
    // The list under its title.
    CTextListWnd* MakeList(CQMRect rect, int command, const char* title);
    bool Handle(int id);
    void SetMode(int mode);
    void ChooseDevice();
    void Add();
    static void Fill(CTextListWnd* list, std::vector<CLightingNamedId>& entries);
    static const CLightingNamedId* Selected(const CTextListWnd* list);

    // The event is only named: it may go while the popup is open.
    int m_nScheduleIndex;
    int m_nEventIndex;
    std::int16_t m_nEventSink;
    int m_nMode = kKeypads;
    bool m_bAdded = false;
    std::vector<CLightingNamedId> m_devices;
    std::vector<CLightingNamedId> m_commands;
    std::int32_t m_nCommandsDevice = 0;  // whose commands the list shows
    CQMPushButton* m_pKeypads = nullptr;  // the tree's
    CQMPushButton* m_pSwitches = nullptr;
    CTextListWnd* m_pDevices = nullptr;
    CTextListWnd* m_pCommands = nullptr;
    CQM3DButton* m_pAdd = nullptr;
};
