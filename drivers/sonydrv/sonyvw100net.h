#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "drivers/sonydrv/sonyvw100.h"
#include "drivers/sonydrv/sonyvw100netframe.h"
#include "varkel/links/networkcommthread.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

// The VPL-VW100 on the network (TCP port 53484 unless the house names another), served by its own
// loop on the link's thread: it connects, retries every 200 ms while the projector cannot be
// reached (each attempt drops what was queued), reads the projector's text and power state once
// it is up and the power state every 3 s after, and sends one command at a time, each waiting up
// to 800 ms for the response that names its item. The community, the projector's access string in
// every frame, is a setting of the component, saved with it and never traced.
class CSonyVW100net : public CSonyVW100, public CNetworkCommThread {
public:
    static constexpr int kType = 19005;
    static constexpr int kDefaultPort = 53484;
    static constexpr int kBufferSize = 256;
    static constexpr int kBufferLimit = 243;
    static constexpr std::uint32_t kPollMs = 3000;
    static constexpr std::uint32_t kRetryMs = 200;
    static constexpr std::uint32_t kPassMs = 25;
    static constexpr std::uint32_t kIdleMs = 50;
    static constexpr const char* kFactoryCommunity = "SONY";

    explicit CSonyVW100net(CSystemComponentDef* def);
    ~CSonyVW100net() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    // "community": four printable characters.
    int SetSetting(const std::string& name, const std::string& value) override;
    // One frame from the projector; 0 for an error response.
    virtual int ProcessMessage(const std::uint8_t* frame, int length);

    int CanAccept(int typeId) override { return typeId == kType ? 1 : 0; }
    int Run() override;
    int HasCommand() override;
    // Sends the next command on the socket: the bytes sent, or -1 on a socket error.
    int SendNextCommand(int socket);

protected:
    void QueueSet(std::uint16_t item, std::uint8_t value) override;
    void QueueGet(std::uint16_t item) override;

private:
    static bool IsCommunity(const std::string& text);
    // One look at the socket: reads what waits, else sends; 0 when the connection has ended.
    int Serve(int socket);

    std::string m_community = kFactoryCommunity;
    CPacedQueue<SonyVW100NetCommand> m_queue;
    CSonyVW100NetReader m_reader;
    CQMTimer m_pollTimer;
};
