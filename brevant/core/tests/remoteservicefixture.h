#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/qmregistry.h"
#include "common/qmstring.h"
#include "common/tests/serverfixture.h"
#include "tests/support/loopback.h"
#include "tests/support/temproot.h"

namespace remotetest {

using servertest::StatusLog;

inline constexpr std::uint8_t kLoopback[4] = {127, 0, 0, 1};

// A port on loopback that nobody listens on: bound and closed again.
inline std::uint16_t ClosedPort() {
    platform::SocketAddress bound;
    platform::SocketHandle socket = qmtest::OpenLoopbackStream(bound);
    platform::CloseSocketHandle(socket);
    return platform::HostPort(bound);
}

inline void SetTextSetting(const char* name, const char* value) {
    CQMRegistry(CQMString("Connection")).WriteString(CQMString(name), CQMString(value));
}

inline void SetPortSetting(const char* name, std::uint16_t port) {
    CQMRegistry(CQMString("Connection")).WriteDWORD(CQMString(name), port);
}

// The service host of the relay and address servers is this machine.
inline void UseLoopbackServiceHost(std::uint16_t addressServerPort, std::uint16_t relayPort) {
    SetTextSetting("ServiceHost", "127.0.0.1");
    SetPortSetting("AddressServerPort", addressServerPort);
    SetPortSetting("RelayServerPort", relayPort);
}

inline std::string Text(CQMString text) {
    text.ConvertTochar();
    return std::string(static_cast<const char*>(text));
}

// True when the lines hold the expected ones in this order (others may stand between them).
inline bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    std::size_t next = 0;
    for (const std::string& line : lines)
        if (next < expected.size() && line == expected[next]) ++next;
    return next == expected.size();
}

}  // namespace remotetest
