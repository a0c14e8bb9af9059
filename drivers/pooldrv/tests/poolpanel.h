#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "common/qmmsg.h"
#include "common/qmregistry.h"
#include "platform/socket.h"
#include "tests/support/rawclient.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/poolservice.h"

namespace pooltest {

// The parts of a status record a test looks at.
struct PanelStatus {
    int connection = -1;
    int air = 0;
    int water[2] = {0, 0};
    int setPoint[2] = {0, 0};
    std::map<int, int> circuits;  // id → state
};

PanelStatus ReadPanelStatus(const qmtest::WireRecord& record);

// A panel logged in to the core's client server, which serves the pool records.
class PoolPanel {
public:
    static constexpr const char* kPassword = "front door";

    // False (and a failure) when the server does not start or the panel cannot log in.
    bool Start();
    void Stop();
    // The next status push that shows what the test waits for.
    std::optional<PanelStatus> PushUntil(const std::function<bool(const PanelStatus&)>& shows);

    CPoolService service;
    CClientServer server;
    std::unique_ptr<qmtest::RawClient> panel;
};

}  // namespace pooltest
