#pragma once
#include <string>

#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CAnthemInterface;

// The Anthem Statement D2 surround processor as a three-zone controller with nine inputs, a
// client of the Anthem link. Zone operations become "P" lines (power, input, volume in half-dB
// steps); every 20 s, while no command waits, the zones on a panel tab are asked for their power,
// input and volume, and the answers register as zone state.
class CAnthemD2 : public CAudioZoneCtlr, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType = 10035;
    static constexpr int kTunerType = 11020;
    static constexpr int kZones = 3;
    static constexpr int kInputs = 9;
    static constexpr int kPowerOnDelayMs = 5000;
    static constexpr std::uint32_t kStatusPollMs = 20000;

    // A zone's volume scale.
    struct Scale {
        double minDB, maxDB, curve;
    };
    static constexpr Scale kMainScale = {-95.5, 10.0, 40.0};
    static constexpr Scale kZoneScale = {-62.5, 0.0, 25.0};
    // The dB value a percent is sent as: the scale's value in half-dB steps toward zero.
    static double VolumeDB(const Scale& scale, int percent);

    explicit CAnthemD2(CSystemComponentDef* def);
    ~CAnthemD2() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentIdle() override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetZoneVolume(CAudioZone* zone, int percent) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    CQMString SourceName(CAudioSource* source) override;
    int NCommands() override { return 0; }
    CQMString CommandName(int) override { return CQMString("ERROR"); }
    using CAudioZoneCtlr::ExecuteCommand;
    int ExecuteCommand(CAudioZone* zone, int index) override;
    int SoundAdjustmentsAvailable(CAudioZone*) override { return 0; }
    int AdjustSound(CAudioZone*, int, int) override { return 0; }

    // A reply line of the link, without its LF.
    void ParseAnthemReply(const std::string& line);

private:
    CAnthemInterface* Port() const;
    const Scale& ScaleOf(int zoneIndex) const { return zoneIndex == 0 ? kMainScale : kZoneScale; }
    void Command(const std::string& text, int delayMs = 0);
    void SendAnthemPower(CAudioZone* zone, int on);
    void RegisterZoneCommands();

    CQMTimer m_statusTimer;
    int m_bFirstPass = 1;
};
