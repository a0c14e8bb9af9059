#pragma once
#include <string>

#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/traceproducer.h"

// A two-zone controller of the test plug-in: volume goes out as "VOLz,v", a zone turned on as a
// binary frame; the device's "VOLz,v" lines come back as registered volumes.
class CTestZoneCtlr : public CAudioZoneCtlr, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType = 90001;

    explicit CTestZoneCtlr(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void RegisterEventServer() override;
    void SetConfigDropList(int value) override;
    int SetZoneVolume(CAudioZone* zone, int volume) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;

    void ProcessReply(const std::string& line);
};
