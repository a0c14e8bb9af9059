#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "tests/support/fakecontroller.h"
#include "tests/support/wirerecord.h"

namespace qmtest {

// The makers' discovery service on loopback TCP: records from the first byte, no greeting. A test
// scripts its answers to request 18003 as it would a controller's.
class FakeDiscoveryService : public FakeController {
public:
    FakeDiscoveryService() : FakeController(Opening::kRecords) {}
};

// Answer 18004: found, a byte the panel does not read, the controller's address and port, and
// whether its public port is open and the link must go through the relay.
WireRecord DiscoveryAnswer(bool found, const std::string& address, std::int16_t port, bool publicPortOpen,
                           bool relayMode);
// Answer 18000 with the service's own text.
WireRecord DiscoveryError(const std::string& text);
// The two texts of request 18003.
std::optional<std::pair<std::string, std::string>> ParseDiscoveryRequest(const WireRecord& request);

}  // namespace qmtest
