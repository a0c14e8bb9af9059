#pragma once
#include <cstdint>

#include "drivers/arcamdrv/arcamframedlink.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/runtime/qmtimer.h"

// The Arcam DV29 disc player on its own RS-232 line (19200 8N1). The controller's disc-player
// commands go out as "!" and three characters; each answer ("!", the command character, a code,
// data, CR) ends the wait for its command. The player is asked to send status notifications at
// start and again after every 20 s without an answer; its zoom and drawer answers are kept to
// build the next zoom and drawer commands. It reports nothing to the core.
class CArcamDVD : public CDVDPlayer, public CDeviceInterface {
public:
    static constexpr int kType = 18006;
    static constexpr std::uint32_t kSilenceMs = 20000;

    explicit CArcamDVD(CSystemComponentDef* def);
    ~CArcamDVD() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    int ExecuteCommand(int commandId, int parameter) override;
    void RegisterEventServer() override;

    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;
    // One answer, its CR included.
    int ProcessMessage(std::uint8_t* message, int length);

    void QueueCommand(const char* chars);
    char ZoomLevel() const { return m_cZoom; }
    char DrawerState() const { return m_cDrawer; }

private:
    void TraceAnswer(std::uint8_t command, std::uint8_t code, const std::uint8_t* data, int n);

    CArcamFramedLink m_link;
    CQMTimer m_answerTimer;
    int m_bFirstPass = 1;
    char m_cZoom = '0';
    char m_cDrawer = '0';
};
