#pragma once
#include <cstdint>
#include <memory>

#include "drivers/marantzdrv/marantzcommand.h"
#include "drivers/marantzdrv/marantzframecutter.h"
#include "varkel/links/devicenetwork.h"
#include "drivers/marantzdrv/marantzport.h"
#include "varkel/runtime/qmtimer.h"

// The Marantz link: one RS-232 line shared by the receiver and its tuners. It paces the
// components' commands (one in flight until its echo, its time-out and its hold-off), cuts the
// line into "@" frames for every component, keeps the line alive and notices when it goes quiet.
// It knows nothing of what the commands mean.
class CMarantzInterface : public CDeviceNetwork {
public:
    static constexpr std::uint32_t kPingMs = 17000;
    static constexpr std::uint32_t kSilenceMs = 20001;

    explicit CMarantzInterface(CDeviceInterfaceDef* def);
    ~CMarantzInterface() override;

    // The queue, which owns its commands; safe from any thread.
    void AddCommand(CMarantzCommand* command);
    int NQueuedCommands();
    void RemoveVolumeCommands(int key);
    void ClearQueue();

    int CanAccept(int typeId) override;
    using CDeviceInterface::CanAccept;
    void OnInterfaceInit() override {}
    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    void OnInterfaceIdle() override;

    // One frame from its "@" through its CR: ends the wait for its echo and goes to every
    // component of the link.
    void DispatchReply(char* frame, int length);

private:
    marantz::CCommandQueue m_queue;
    CMarantzFrameCutter m_cutter;
    CQMTimer m_receiveTimer;
    CQMTimer m_keepAliveTimer;
};

// The Marantz link the client is attached to, or null.
CMarantzInterface* MarantzLinkOf(const CBridgeClient* client);
// Queues the command on the link, which takes it; without a link it is freed and the answer is 0.
int QueueOn(CMarantzInterface* link, CMarantzCommand* command);
