#pragma once
#include <cstdint>
#include <string>

#include "drivers/parasounddrv/parasoundtextcommand.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"

// The Parasound Zhd on its own RS-232 line (9600 8N1): one zone and five inputs, switched with
// "INn" (n 1-5, 0 off) and watched through its replies "*INn" CR. Volume, mute and tone are left
// to the core.
class CParasoundZhd : public CAudioZoneCtlr, public CDeviceInterface {
public:
    static constexpr int kType = 10062;
    static constexpr int kBufferSize = 100;
    static constexpr int kInputs = 5;

    explicit CParasoundZhd(CSystemComponentDef* def);
    ~CParasoundZhd() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    // One reply "*" ... CR.
    virtual void ProcessMessage(const std::uint8_t* bytes, int count);
    void ClientActivatedZone(CAudioZone* zone) override;
    CQMString SourceName(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int NInputs() override { return MaxSources(); }

    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;

private:
    void Queue(const std::string& text) { m_queue.Add(std::make_unique<CZhdCommand>(text)); }
    void RememberSource(CAudioZone* zone);

    CPacedQueue<CZhdCommand> m_queue;
    CByteBuffer<kBufferSize> m_buffer;
};
