#pragma once
#include <cstdint>

#include "brevant/pages/lighting/lightingreplies.h"
#include "brevant/ui/qmwindow.h"

class CQM3DButton;
class CQMRadio;
class CSpinEditWnd;

// One switch of a scene in the scene editor: its name, its level in the scene (a slider for a
// dimmer, Off/On for others) and a button that takes it out of the scene.
class CSceneDeviceRow : public CQMWindow {
public:
    static constexpr int kCmdDelete = 1004;
    static constexpr int kCmdLevelReleased = 1005;
    static constexpr int kCmdOnOff = 1006;
    static constexpr int kCmdLevelMoved = 1007;
    static constexpr int kCmdRefresh = 1003;
    static constexpr std::int16_t kMsgRemove = 3416;
    static constexpr std::int16_t kMsgSetLevel = 3418;
    static constexpr int kGap = 10;
    static constexpr std::uint32_t kSliderFlags = 0x1200;
    static constexpr std::uint32_t kLevelMs = 250;

    CSceneDeviceRow(CQMWindow* parent, const CQMRect& rect, const CQMString& name, std::int32_t sceneId,
                    const CSceneDeviceRecord& device);

    std::int32_t GetDeviceId() const { return m_nDeviceId; }
    int GetValue() const { return m_nValue; }
    CQMRadio* GetOnOff() const { return m_pOnOff; }
    CSpinEditWnd* GetSlider() const { return m_pSlider; }
    CQM3DButton* GetDeleteButton() const { return m_pDelete; }
    // The slider's level of a load value: 100 for on, value - 150 for a dimmed load, else 0.
    static int LevelOf(int value);

    int OnCommand(int id, int count) override;
    CQMWindow* SendCommand(int id) override;

private:
    bool Handle(int id);
    void SendLevel(int final);
    void ShowLevelText(int level);

    std::int32_t m_nSceneId;
    std::int32_t m_nDeviceId;
    int m_nValue;
    CQMRadio* m_pOnOff = nullptr;  // children
    CSpinEditWnd* m_pSlider = nullptr;
    CQM3DButton* m_pDelete = nullptr;
};
