#pragma once
#include <cstdint>

#include "brevant/ui/qmpushbutton.h"
#include "common/messagesink.h"

// A push button of a downloaded page layout standing for one on/off output of a controller
// device: it asks for the output's state when made, shows it as its selection, switches it when
// touched and follows the controller's state messages for its device.
class CDeviceButton : public CQMPushButton, public CMessageSink {
public:
    // control types
    static constexpr int kTypeOutput = 123;
    static constexpr int kTypeSwitch = 173;
    static constexpr int kTypeIndicator = 175;  // shows the state, never switches it
    static constexpr std::int16_t kMsgOutputRequest = 9633;
    static constexpr std::int16_t kMsgOutputState = 9634;
    static constexpr std::int16_t kMsgOutputCommand = 118;
    static constexpr std::int16_t kMsgSwitchCommand = 15074;
    static constexpr std::int16_t kMsgSwitchRequest = 15076;
    static constexpr std::int16_t kMsgSwitchState = 15077;
    static constexpr std::int16_t kMsgIndicatorRequest = 15078;
    static constexpr std::int16_t kMsgIndicatorState = 15079;
    static constexpr std::int16_t kMsgDeviceState = 15002;
    static constexpr std::int16_t kMsgDeviceChange = 15003;

    // Zero colours and font size keep the theme's; a display-only style above 0 never switches.
    CDeviceButton(CQMWindow* parent, const CQMRect& rect, const CQMString& caption, int fontSize, COLORREF textColour,
                  COLORREF faceColour, std::int32_t deviceId, int displayOnly, int controlType);
    ~CDeviceButton() override;

    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    void OnMessage(CQMMSG* record) override;

    std::int32_t GetDeviceId() const { return m_nDeviceId; }

private:
    bool AcceptsState(std::int16_t messageId) const;
    void SendSwitch(int selected);

    int m_nDisplayOnly;
    std::int32_t m_nDeviceId;
    int m_nControlType;
};
