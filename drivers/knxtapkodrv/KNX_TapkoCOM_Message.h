#pragma once
#include <memory>

#include "drivers/infrastructure_drv/devicenetworkmsg.h"
#include "drivers/knxtapkodrv/KNX_TapkoCOM_Command.h"

// A SIM-KNX command on its way through the queue: the command's line and the second CR.
class CKNX_TapkoCOM_Message : public CDeviceNetworkMsg {
public:
    // Takes ownership of the command (null: a message without bytes).
    explicit CKNX_TapkoCOM_Message(std::unique_ptr<CKNX_TapkoCOM_Command> command);
    // A copy re-creates the command from its type and parameter.
    CKNX_TapkoCOM_Message(const CKNX_TapkoCOM_Message& other);
    CKNX_TapkoCOM_Message& operator=(const CKNX_TapkoCOM_Message& other);
    CDeviceNetworkMsg& operator=(const CDeviceNetworkMsg& other) override;

    CDeviceNetworkMsg* Clone() const override { return new CKNX_TapkoCOM_Message(*this); }
    std::uint8_t* Build(int* count) override;

    CKNX_TapkoCOM_Command* Command() const { return m_pCommand.get(); }

private:
    static std::unique_ptr<CKNX_TapkoCOM_Command> Recreate(const CKNX_TapkoCOM_Command* command);

    std::unique_ptr<CKNX_TapkoCOM_Command> m_pCommand;
};
