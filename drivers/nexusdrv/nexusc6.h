#pragma once
#include <string>

#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CNexusInterface;

// The Nexus C-6 multi-zone controller with 6, 12 or 18 zones and six inputs (the tuner and
// inputs 1 to 5), a client of the Nexus link. Zone operations become "Z", "S", "V" and "F" lines;
// the controller's answers to them and to the volume, power and input polls register as zone
// state. Volume travels as attenuation in dB (0 loudest, 79 quietest).
class CNexusC6 : public CAudioZoneCtlr, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType6 = 10037;
    static constexpr int kType12 = 10038;
    static constexpr int kType18 = 10039;
    static constexpr int kInputs = 6;
    static constexpr int kMaxZones = 18;
    static constexpr double kMinDB = -79.0;
    static constexpr double kMaxDB = 0.0;
    static constexpr double kCurve = 125.0;
    static constexpr int kPowerDelayMs = 500;
    static constexpr std::uint32_t kVolumePollMs = 10000;
    static constexpr std::uint32_t kStatusPollMs = 60000;

    explicit CNexusC6(CSystemComponentDef* def);
    ~CNexusC6() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentIdle() override;
    CQMString SourceName(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetZoneVolume(CAudioZone* zone, int percent) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int SystemCommand(CAudioZone* zone, int command) override;

    // A reply line of the link, without its CR LF.
    void ParseZoneReply(const std::string& line);

private:
    CNexusInterface* Port() const;
    void Command(const std::string& text, int delayMs = 0, int key = -1);
    void Poll(const char* kind, int zoneNumber);
    void SendPower(int zoneIndex, int on);
    void SendFunction(int zoneIndex, const char* code);

    const int m_nModelZones;
    CQMTimer m_volumeTimer;
    CQMTimer m_statusTimer;
    int m_bFirstPass = 1;
};
