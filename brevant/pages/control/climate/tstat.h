#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/pages/control/climate/hvacdata.h"
#include "common/messagesink.h"
#include "common/qmstring.h"

class CQMMSG;

// The panel's live model of one thermostat of the controller: its configuration, its status and
// its schedules, kept from the controller's replies and notices. Windows register as sinks and
// hear (thermostat id, 1) after a status reply and (thermostat id, 2) after a schedule reply.
// Temperatures are hundredths of a degree; 1000000 is no value.
class CThermostat : public CSinkServer, public CMessageSink {
public:
    static constexpr std::int16_t kMsgStatusChanged = 2000;
    static constexpr std::int16_t kMsgSchedulesChanged = 2004;
    static constexpr std::int16_t kMsgConfigRequest = 2014;
    static constexpr std::int16_t kMsgConfigReply = 2015;
    static constexpr std::int16_t kMsgSubscribe = 2028;
    static constexpr std::int16_t kMsgStatusRequest = 2062;
    static constexpr std::int16_t kMsgStatusReply = 2063;
    static constexpr std::int16_t kMsgSetHoldTime = 2068;
    static constexpr std::int16_t kMsgSetHoldMode = 2070;
    static constexpr std::int16_t kMsgSetMode = 2072;
    static constexpr std::int16_t kMsgScheduleRequest = 2078;
    static constexpr std::int16_t kMsgScheduleReply = 2079;
    static constexpr std::int16_t kMsgScheduleSave = 2080;

    static constexpr int kNoValue = 1000000;
    static constexpr int kModeOffline = 5;
    static constexpr int kNotifyStatus = 1;
    static constexpr int kNotifySchedules = 2;
    static constexpr std::uint32_t kRefreshGapMs = 1000;

    // Field codes of a schedule entry.
    enum Field { kFieldSetPoint1 = 1, kFieldSetPoint2 = 2, kFieldFan = 3, kFieldMode = 4, kFieldTime = 5 };

    CThermostat(int thermostatId, const CQMString& name);
    ~CThermostat() override;

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;
    // From the owner's idle pass: sends a status request that waited for the throttle.
    void OnIdle();

    int GetThermostatID() const { return m_nThermostatID; }
    const CQMString& GetName() const { return m_strName; }
    int IsConfigured() const { return m_bConfigured; }
    int GetDisplayCode() const { return m_nDisplayCode; }
    int GetReserved() const { return m_nReserved; }
    int GetPageFeatures() const { return m_nPageFeatures; }
    int GetFieldLayout() const { return m_nFieldLayout; }
    int GetPercentFlags() const { return m_nPercentFlags; }
    // Whether values of the kind (1 the first value's, 2 the second's) are whole percent; else
    // they are hundredths of a degree.
    bool ShowsPercent(int kind) const { return m_nPercentFlags & (kind == 1 ? 1 : kind == 2 ? 2 : 0); }
    int GetStep() const { return m_nStep; }
    const CQMString& GetFirstValueLabel() const { return m_strFirstLabel; }
    const CQMString& GetSecondValueLabel() const { return m_strSecondLabel; }
    int GetFirstValue() const { return m_nFirstValue; }
    int GetSecondValue() const { return m_nSecondValue; }
    int GetHVACMode() const { return m_nHVACMode; }
    int GetFanMode() const { return m_nFanMode; }
    int GetHoldMode() const { return m_nHoldMode; }
    int GetActiveBits() const { return m_nActiveBits; }
    int GetHoldTime() const { return m_nHoldTime; }
    const CQMString& GetStatusText() const { return m_strStatusText; }
    int IsRefreshPending() const { return m_bRefreshPending; }
    int SchedulesChanged() const { return m_bSchedulesChanged; }
    const CHVACRecordList<CHVACSetPoint>& GetSetPoints() const { return m_setPoints; }
    const CHVACRecordList<CHVACMode>& GetModes() const { return m_modes; }
    const CHVACRecordList<CHVACMode>& GetFans() const { return m_fans; }
    const CHVACHistoryConfig& GetHistoryConfig() const { return m_history; }

    int GetModeCount() const { return m_modes.GetCount(); }
    CQMString GetModeName(int index) const;
    int GetModeIndex() const { return m_modes.IndexOf(m_nHVACMode); }
    int GetModeSetPoints() const;
    int GetFanCount() const { return m_fans.GetCount(); }
    CQMString GetFanName(int index) const;
    int GetFanIndex() const;

    CHVACSetPoint* GetSetPoint(int typeId) const { return m_setPoints.Find(typeId); }
    CQMString GetSetPointName(int typeId) const;
    int GetSetPointColour(int typeId) const;
    bool IsSetPointPulsed(int typeId) const;

    // Kind 1 values are temperatures, kind 2 humidity; either may be a percentage.
    CQMString FormatValue(int value, int kind) const;
    CQMString FormatTemperature() const { return FormatValue(m_nFirstValue, 1); }
    CQMString FormatSetPoint(int typeId) const;
    CQMString FormatEntryField(const CHVACScheduleDay* day, int entry, int code) const;

    int GetScheduleCount() const { return static_cast<int>(m_schedules.size()); }
    CHVACSchedule* GetSchedule(int index) const;
    bool HasField(int code) const;

    // Steps one field of a schedule entry within the thermostat's limits; false when the field's
    // set-point type is absent (or the entry is not in the day).
    bool StepEntryField(CHVACScheduleDay* day, int entry, int code, int steps);
    // Into 0..1440; 1440, the end of the day, stays.
    static int NormalizeMinutes(std::int64_t minutes);

    // A new set-point value, under the set point's own message id; stamps the throttle.
    void SendCommand(int messageId, int value);
    void SetHoldTime(int seconds);
    // The hold time as the panel counts it, changed by the user before it is sent.
    void SetHoldTimeLeft(int seconds) { m_nHoldTime = seconds; }
    void SetHoldMode(int mode);
    void SetModeByIndex(int index);
    void SetFanByIndex(int index);
    void RequestSchedules();
    // Sends the schedules when they were edited; true when nothing was to send or the controller
    // took them.
    bool SaveSchedules();
    bool WriteSchedules();

private:
    void Send(std::int16_t messageId, std::int16_t senderId, std::initializer_list<int> ints) const;
    void RequestStatus();
    void OnStatusChanged();
    bool ReadConfig(CQMMSG& record);
    bool ReadPulseTrailer(CQMMSG& record);
    void ReadStatus(CQMMSG& record);
    void ReadScheduleUpdate(CQMMSG& record);
    int Separation() const;
    bool StepSetPoint(int& value, int typeId, int steps, int otherValue, bool upper);
    static int StepTime(const CHVACScheduleDay& day, int entry, int steps);

    int m_nStep = 10;  // tenths of a degree
    int m_nFirstValue = kNoValue;
    int m_nSecondValue = kNoValue;
    CQMString m_strFirstLabel;
    CQMString m_strSecondLabel;
    int m_nHVACMode = 0;
    int m_nFanMode = 0;
    int m_nHoldMode = 0;
    int m_nActiveBits = 0;
    int m_nHoldTime = 0;
    CQMString m_strStatusText;
    int m_nPageFeatures = 0;
    int m_nPercentFlags = 0;
    int m_nFieldLayout = 0;
    CHVACRecordList<CHVACMode> m_modes;
    CHVACRecordList<CHVACMode> m_fans;
    CHVACRecordList<CHVACSetPoint> m_setPoints;
    CHVACHistoryConfig m_history;
    std::vector<std::unique_ptr<CHVACSchedule>> m_schedules;
    int m_bSchedulesChanged = 0;
    int m_bConfigured = 0;
    int m_nThermostatID;
    CQMString m_strName;
    int m_nDisplayCode = 0;
    int m_nReserved = 0;
    std::uint32_t m_nCommandStamp;
    int m_bRefreshPending = 0;
};
