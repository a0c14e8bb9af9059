#pragma once
#include <cstdint>
#include <vector>

#include "brevant/pages/lighting/lightingreplies.h"
#include "brevant/ui/popupwnd.h"
#include "common/messagesink.h"

class CFlatListWnd;
class CQM3DButton;
class CSceneDeviceRow;
class CTextListWnd;

// The popup that configures a scene: the switches not yet in it, to add, and a row per switch
// in it with its level or on/off state, to set or remove. Every change goes to the controller
// at once and the scene is read back.
class CSceneEditor : public CPopupWnd, public CMessageSink {
public:
    static constexpr int kCmdAdd = 1002;
    static constexpr int kCmdRefresh = 1003;
    static constexpr std::int16_t kMsgSwitchesRequest = 3232;
    static constexpr std::int16_t kMsgSwitches = 3233;
    static constexpr std::int16_t kMsgDevicesRequest = 3412;
    static constexpr std::int16_t kMsgDevices = 3413;
    static constexpr std::int16_t kMsgAddDevice = 3414;
    static constexpr int kAvailableWidth = 200;
    static constexpr int kRowInset = 20;
    static constexpr int kRowHeight = 60;

    CSceneEditor(CQMWindow* parent, const CQMRect& rect, const CQMString& title, std::int32_t sceneId);
    ~CSceneEditor() override;

    std::int32_t GetSceneId() const { return m_nSceneId; }
    CTextListWnd* GetAvailableList() const { return m_pAvailable; }
    CFlatListWnd* GetScenePanel() const { return m_pPanel; }
    const std::vector<CSceneDeviceRow*>& GetRows() const { return m_rows; }
    CQM3DButton* GetAddButton() const { return m_pAdd; }

    int OnCommand(int id, int count) override;
    CQMWindow* SendCommand(int id) override;
    void OnMessage(CQMMSG* record) override;

private:
    void Build();
    bool Handle(int id);
    void AskDevices();
    void MakeRows();
    // The switches not in the scene.
    void FillAvailable();

    std::int32_t m_nSceneId;
    std::vector<CLightingNamedId> m_switches;
    std::vector<CSceneDeviceRecord> m_devices;
    std::vector<const CLightingNamedId*> m_available;  // into m_switches, by row
    std::vector<CSceneDeviceRow*> m_rows;               // the panel's children
    CTextListWnd* m_pAvailable = nullptr;                // the tree's
    CFlatListWnd* m_pPanel = nullptr;
    CQM3DButton* m_pAdd = nullptr;
};
