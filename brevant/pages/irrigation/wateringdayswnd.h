#pragma once
#include <cstdint>

#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CButtonStrip;
class CIrrigationController;
class CQMPushButton;
class CQMRadio;

// The days an irrigation controller waters on: a radio of the kind of rule ("Days in Month",
// "Days of Week", "Every Day", "Skip Days") over one strip with the buttons of that rule. Every
// change goes into the controller object at once; a one-second timer sends it until the
// controller answered.
class CWateringDaysWnd : public CQMWindow, public CObjectSink {
public:
    enum Kind { kDaysInMonth = 0, kDaysOfWeek = 1, kEveryDay = 2, kSkipDays = 3 };
    static constexpr int kCmdFirstSkip = 1000;
    static constexpr int kCmdEven = 1010;
    static constexpr int kCmdOdd = 1011;
    static constexpr int kCmdFirstDay = 1020;
    static constexpr int kCmdRadio = 1030;
    static constexpr int kSkipCount = 4;
    static constexpr int kDayCount = 7;
    static constexpr std::uint32_t kSendAfterMs = 1000;

    CWateringDaysWnd(CQMWindow* parent, const CQMRect& rect, CIrrigationController& controller);
    ~CWateringDaysWnd() override;

    void ShowGroup(int kind, int redraw);
    // The code the controls show, into the controller, marked for sending.
    void StoreCode();
    // The controls set from the controller's code.
    void ShowCode(int redraw);

    CQMWindow* SendCommand(int id) override;
    int OnCommand(int id, int fromChild) override;
    void OnTimer() override;
    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int item, int flags) override;

    CQMRadio* GetRadio() const { return m_pModeRadio; }
    CQMPushButton* GetSkipButton(int i) const { return m_pSkip[i]; }
    CQMPushButton* GetEvenButton() const { return m_pEven; }
    CQMPushButton* GetOddButton() const { return m_pOdd; }
    CQMPushButton* GetDayButton(int d) const { return m_pDays[d]; }

private:
    // The command's button of the group selected, the others not.
    static void SelectOnly(CQMPushButton* const* buttons, int count, int index);
    bool Handle(int id);

    CIrrigationController& m_controller;
    std::uint32_t m_dwCreated;
    CQMRadio* m_pModeRadio = nullptr;
    CButtonStrip* m_pStrip = nullptr;
    CQMPushButton* m_pSkip[kSkipCount] = {};
    CQMPushButton* m_pEven = nullptr;
    CQMPushButton* m_pOdd = nullptr;
    CQMPushButton* m_pDays[kDayCount] = {};
};
