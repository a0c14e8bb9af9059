#pragma once
#include <cstdint>
#include <string>

#include "drivers/marantzdrv/marantzframecutter.h"
#include "drivers/marantzdrv/marantzport.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/audio/dvdplayer.h"

// A Marantz DVD player on an RS-232 line of its own (9600 8N1), in one of two command families:
// the DV7600/9500 (type 18005) and the DV4001/6001/7001 (18013). It is its own port: the core's
// disc-player command ids become "@" commands, each waiting up to 600 ms for its echo, and the
// player's reports are decoded into a status that the trace shows.
class CMarantzDVD : public CDVDPlayer, public CDeviceInterface {
public:
    explicit CMarantzDVD(CSystemComponentDef* def);
    ~CMarantzDVD() override;

    int ExecuteCommand(int command, int param) override;
    int CommandValid(int command) override;
    void RegisterEventServer() override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;

    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    void AddCommand(CMarantzCommand* command);
    void ClearQueue();

private:
    // The command text of an id for this player's family; null when it has none.
    const char* CommandText(int command) const;
    void FinishFrame(char* frame, int length);
    void ProcessReply(const std::string& text);

    marantz::CCommandQueue m_queue;
    CMarantzFrameCutter m_cutter;
    int m_nStatus = 0;
    int m_bGreetingPending = 1;
};
