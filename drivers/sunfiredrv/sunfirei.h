#pragma once
#include <cstdint>

#include "drivers/sunfiredrv/sunfirecommand.h"
#include "drivers/sunfiredrv/sunfireframecutter.h"
#include "drivers/sunfiredrv/sunfireport.h"

// The first-generation Sunfire link (TGR-3, TGP-5): the receiver and its tuner share it. After a
// command that expects an echo, the receiver's repetition of it is swallowed and the message after
// it ends the wait; otherwise the first message does. Every other message goes to every client.
class CSunfireInterface : public CSunfirePort<CSunfireCommand> {
public:
    static constexpr int kInterfaceId = 41;

    explicit CSunfireInterface(CDeviceInterfaceDef* def);

    int CanAccept(int typeId) override;
    using CDeviceInterface::CanAccept;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    // One message from its "*": an awaited echo ends there, anything else goes to the clients.
    void DispatchMessage(char* message, int length);

protected:
    CSunfireCommand* FirstCommand() override;
    void Sent(const CSunfireCommand& command) override;
    void WaitEnded() override;

private:
    CSunfireFrameCutter m_cutter;
    char m_cAwaited = 0;
    int m_bEcho = 0;
};
