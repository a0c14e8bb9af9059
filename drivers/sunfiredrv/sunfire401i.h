#pragma once
#include <cstdint>

#include "drivers/sunfiredrv/sunfire401command.h"
#include "drivers/sunfiredrv/sunfire401framecutter.h"
#include "drivers/sunfiredrv/sunfireport.h"

// The second-generation Sunfire link (TGR-401, TGP-401): the receiver and its AM/FM and Sirius
// tuners share it. A command waits for any reply, or, when it names a zone digit, for a reply of
// that zone; every message goes to every client.
class CSunfire401Interface : public CSunfirePort<CSunfire401Command> {
public:
    static constexpr int kInterfaceId = 47;

    explicit CSunfire401Interface(CDeviceInterfaceDef* def);

    int CanAccept(int typeId) override;
    using CDeviceInterface::CanAccept;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    // One message from its "~" to the zero byte in its CR's place, for every client.
    void DispatchMessage(char* message, int length);

protected:
    CSunfire401Command* FirstCommand() override;
    int AwaitedReply(const CSunfire401Command& command) override;
    void Sent(const CSunfire401Command& command) override { m_bAwaitsZone = command.AwaitedByte() > CSunfire401Command::kAnyReply; }

private:
    // The message may end the wait for the command in flight.
    void ReleaseWait(const char* message, int length);

    CSunfire401FrameCutter m_cutter;
    bool m_bAwaitsZone = false;
};
