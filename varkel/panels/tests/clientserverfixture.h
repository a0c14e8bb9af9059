#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmregistry.h"
#include "common/qmserver.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "tests/support/controllerlogin.h"
#include "tests/support/rawclient.h"
#include "tests/support/loopback.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "tests/support/wirerecord.h"
#include "varkel/panels/clientserver.h"
#include "varkel/system/system.h"

namespace clientservertest {

inline const std::string kPassword = "front door";

using qmtest::RawClient;

// A client server on loopback with free ports, in a fresh root whose controller password is set.
class ClientServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CQMRegistry(CQMString("Connection")).WriteString(CQMString("Password"), CQMString(kPassword.c_str())));
        CClientServer::Settings settings;
        settings.listen = platform::MakeSocketAddress(127, 0, 0, 1, 0);
        settings.pingPort = 0;
        settings.systemName = "Lakeside";
        AddServices();
        ASSERT_TRUE(server.Start(settings));
    }
    // A test's own services, added before the server starts.
    virtual void AddServices() {}
    platform::SocketAddress Address() const { return platform::MakeSocketAddress(127, 0, 0, 1, server.Port()); }

    qmtest::TempRoot root;
    CClientServer server;
};

}  // namespace clientservertest
