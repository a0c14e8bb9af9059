/*
 * Carries a command through the queue and turns it into bytes. Copying a message builds a fresh
 * command from the type and Parameter() of the old one, so the copy starts without a parsed reply
 * or error text.
 */
#include "drivers/knxtapkodrv/KNX_TapkoCOM_Message.h"

#include <algorithm>
#include <string>

CKNX_TapkoCOM_Message::CKNX_TapkoCOM_Message(std::unique_ptr<CKNX_TapkoCOM_Command> command) : m_pCommand(std::move(command)) {}

CKNX_TapkoCOM_Message::CKNX_TapkoCOM_Message(const CKNX_TapkoCOM_Message& other)
    : CDeviceNetworkMsg(other), m_pCommand(Recreate(other.m_pCommand.get())) {}

CKNX_TapkoCOM_Message& CKNX_TapkoCOM_Message::operator=(const CKNX_TapkoCOM_Message& other) {
    if (this != &other) {
        CDeviceNetworkMsg::operator=(other);
        m_pCommand = Recreate(other.m_pCommand.get());
    }
    return *this;
}

CDeviceNetworkMsg& CKNX_TapkoCOM_Message::operator=(const CDeviceNetworkMsg& other) {
    // Through a base reference, another kind of message replaces the base part only, and the
    // command stays.
    if (const auto* message = dynamic_cast<const CKNX_TapkoCOM_Message*>(&other)) return *this = *message;
    return CDeviceNetworkMsg::operator=(other);
}

std::unique_ptr<CKNX_TapkoCOM_Command> CKNX_TapkoCOM_Message::Recreate(const CKNX_TapkoCOM_Command* command) {
    return command ? CreateCommand(command->CommandType(), command->Parameter()) : nullptr;
}

// "dsg" becomes five bytes, the name and two CRs. The caller owns the array and must use count, as
// no zero ends it.
std::uint8_t* CKNX_TapkoCOM_Message::Build(int* count) {
    *count = 0;
    const std::string line = m_pCommand ? m_pCommand->Line() + "\r" : std::string();
    if (line.size() <= 1) return nullptr;
    auto* bytes = new std::uint8_t[line.size()];
    std::copy(line.begin(), line.end(), bytes);
    *count = static_cast<int>(line.size());
    return bytes;
}
