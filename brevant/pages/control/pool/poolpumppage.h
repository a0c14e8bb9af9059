#pragma once
#include <array>
#include <cstdint>

#include "brevant/pages/control/pool/poolviewwnd.h"
#include "common/messagesink.h"

class CBarGauge;
class CEditWnd;
class CQMPushButton;
class CTextLabel;
struct PumpStatus;

// One speed of a variable-speed pump: the circuit that runs the pump at it, and its value.
struct PumpSpeedEntry {
    std::uint8_t circuit = 0;  // the circuit's number; 0 entry not used
    int value = 0;
    int rpm = 1;               // 1 the value is RPM, 0 GPM
    CTextLabel* label = nullptr;
    CQMPushButton* button = nullptr;
};

// A variable-speed or variable-flow pump: its power, speed and flow, a flow pump's filter, and
// the speeds of the circuits that run it, which the user steps and switches. It polls the pump.
class CPoolPumpPage : public CPoolViewWnd, public CMessageSink {
public:
    static constexpr int kEntries = 8;
    static constexpr int kCmdUp = 1010;
    static constexpr int kCmdDown = 1020;
    static constexpr int kCmdRelease = 1030;
    static constexpr int kCmdCircuit = 1040;
    static constexpr int kCmdUnits = 1050;
    static constexpr int kPollMs = 5000;
    static constexpr int kMinGpm = 15;
    static constexpr int kMaxGpm = 130;
    static constexpr int kMinRpm = 400;
    static constexpr int kMaxRpm = 3450;
    static constexpr int kSwitchableKind = 3;
    static constexpr int kFilterKind = 1;

    CPoolPumpPage(CQMWindow* parent, const CQMRect& rect, int pump, CPoolModel* model);
    ~CPoolPumpPage() override;

    CQMWindow* SendCommand(int id) override;
    int OnCommand(int id, int fromChild) override;
    void OnTimer() override;
    void OnPoolStatus() override;
    void OnMessage(CQMMSG* record) override;

    const PumpSpeedEntry& GetEntry(int i) const { return m_entries[static_cast<std::size_t>(i)]; }
    int GetRowCount() const { return m_nRows; }
    bool IsEditing() const { return m_bEditing; }
    CQMWindow* GetBoxGroup() const { return m_pBoxGroup; }
    CEditWnd* GetBar(int box) const { return m_bars[static_cast<std::size_t>(box)]; }
    CBarGauge* GetFilterGauge() const { return m_pFilterGauge; }
    CTextLabel* GetFilterLabel() const { return m_pFilterLabel; }
    enum Box { kPower, kSpeed, kFlow, kBoxes };

private:
    void AddBoxes(const CQMRect& rect);
    void BuildRows();
    void AddRow(int entry, CQMRect row);
    void ShowStatus(const PumpStatus& status);
    void ShowEntryText(int entry);
    void SendSpeed(int entry);
    void Step(int entry, int step);
    bool IsHeating(int circuitNumber) const;
    void RequestStatus();

    int m_nPump;
    int m_nKind = 0;
    bool m_bRowsBuilt = false;
    bool m_bEditing = false;
    int m_nRows = 0;
    std::array<PumpSpeedEntry, kEntries> m_entries{};
    CQMWindow* m_pSpeedGroup = nullptr;
    CQMWindow* m_pBoxGroup = nullptr;
    std::array<CEditWnd*, kBoxes> m_bars{};
    CBarGauge* m_pFilterGauge = nullptr;  // only for a pump of fixed speeds
    CTextLabel* m_pFilterLabel = nullptr;
};
