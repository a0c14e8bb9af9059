#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "varkel/climate/hvacsystem_humidstat.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"

class CAprilaireInterface;
class CNumericInput;

// One Aprilaire thermostat at its address on the network: 2001 the 8870, 2016 the 8800 (which
// also reports its humidity, outdoor temperature and dead band). Heat, cool, humidify and
// dehumidify set points, mode and fan become the network's commands; its answers are registered
// with the core. It keeps its remote sensors and its humidity as inputs of its own.
class CAprilaire : public CHVACSystem_HumidStat, public CBridgeClient {
public:
    static constexpr int k8870 = 2001;
    static constexpr int k8800 = 2016;
    static constexpr int kHumidityInput = 10;
    static constexpr int kRemoteSensors = 8;
    static constexpr int kOfflineEvent = 2315;
    // Saved data before this version named their remote sensors otherwise.
    static constexpr int kVersionSensorNames = 115;
    static constexpr std::uint32_t kOneMinuteMs = 60000;
    static constexpr std::uint32_t kFiveMinutesMs = 300000;
    static constexpr std::uint32_t kFifteenMinutesMs = 900000;
    static constexpr std::int32_t kFirstSensorQueryMs = 285000;

    explicit CAprilaire(CSystemComponentDef* def);
    ~CAprilaire() override;

    int ConnectionType() override { return 1; }
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int choice) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    int SetHVACState(int mode) override;
    int SetFanState(int fan) override;
    void RegisterEventServer() override;
    int CoolSetpoint(const CTemp& temp) override;
    int HeatSetpoint(const CTemp& temp) override;
    int HumidSetpoint(int percent) override;
    int DehumidSetpoint(int percent) override;
    // The thermostat keeps its own program: the core runs no schedule over it.
    int KeepsOwnSchedule() const override { return 1; }
    void Connected(int connected) override;

    int CommandStackEmpty();
    CAprilaireInterface* AprilaireInterface() const;
    // One answer of the thermostat: the whole line and the text after its address.
    void ProcessReply(const char* line, const char* text);
    std::string RemoteSensorName(int userData) const;
    void NameTrace();

    // The interface's bookkeeping of the polls.
    bool DataValid() const { return m_bDataValid; }
    void SetDataValid(bool valid) { m_bDataValid = valid; }
    bool& PollFailed() { return m_bPollFailed; }
    int& PollFailures() { return m_nPollFailures; }
    bool OneMinuteDue() { return Due(m_oneMinute, kOneMinuteMs); }
    bool FiveMinutesDue() { return Due(m_fiveMinutes, kFiveMinutesMs); }
    bool FifteenMinutesDue() { return Due(m_fifteenMinutes, kFifteenMinutesMs); }
    int Scale() const;

private:
    static bool Due(CQMTimer& timer, std::uint32_t ms);
    int Queue(const std::string& command, int subkey);
    CNumericInput* Input(int userData, const std::string& name);
    void RegisterOutputs(const char* text);
    void RegisterSensor(int userData, const char* value);
    void RegisterMode(const char* value);
    void RegisterFan(const char* value);
    bool Answered(const char* line, bool* echo);

    int m_outputs[5] = {0, 0, 0, 0, 0};
    std::atomic<bool> m_bDataValid{false};
    CQMTimer m_oneMinute;
    bool m_bPollFailed = false;
    int m_nPollFailures = 0;
    CQMTimer m_fiveMinutes;
    CQMTimer m_fifteenMinutes;
};
