// The remote server through real processes: our gateway with the plug-in on a house whose link
// is a loopback UDP port, and the remote simulator program speaking to it from an address of its
// own, as a remote switched on in the house does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/gatewayprocess.h"
#include "tests/support/loopback.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

constexpr const char* kEnrolled = "Enrolled 127.0.0.2 as \"PK7 Remote 127.0.0.2\"";

class PK7Road : public ::testing::Test {
protected:
    void SetUp() override {
        const std::uint16_t port = qmtest::FreeLoopbackPort(false);
        root.WriteFile("house.json", R"({ "trace": true, "links": [ { "name": "Remotes", "interface": 66,
            "udp": { "bind": "127.0.0.1", "port": )" + std::to_string(port) + " } } ] }");
        gateway = std::make_unique<qmtest::GatewayProcess>(root, QM_GATEWAY,
                                                           std::vector<std::pair<std::string, std::string>>{{QM_PK7DRV_PLUGIN, "pk7drv.so"}});
        ASSERT_TRUE(gateway->Start()) << gateway->Trace();
        remote = std::make_unique<qmtest::SimulatorProgram>(root, "pk7", QM_PK7_SIMULATOR,
                                                            std::vector<std::string>{"--udp", std::to_string(port), "--host", "2"}, "");
        ASSERT_EQ(remote->Output().rfind("address 127.0.0.2\n", 0), 0u) << remote->Output();
    }
    void TearDown() override {
        remote.reset();
        if (gateway) {
            EXPECT_EQ(gateway->Stop(), 0);
        }
    }
    bool Answered(const std::string& line) {
        return qmtest::WaitUntil([&] { return remote->Received(line); });
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::GatewayProcess> gateway;
    std::unique_ptr<qmtest::SimulatorProgram> remote;
};

TEST_F(PK7Road, ARemoteThatSpeaksFirstIsEnrolledAndItsStreamsAreAnswered) {
    ASSERT_TRUE(qmtest::WaitUntil([&] { return gateway->Traced(kEnrolled); })) << gateway->Trace();
    EXPECT_TRUE(gateway->Traced("PK7 Server Init OK"));
    // The remote opens a stream of its own and sends on it: each answer comes back to its address.
    ASSERT_TRUE(remote->Remote("open 129"));
    EXPECT_TRUE(Answered("answer 129 1")) << remote->Output();
    ASSERT_TRUE(remote->Remote("message 129 06 00 15"));
    EXPECT_TRUE(Answered("answer 129 2")) << remote->Output() << gateway->Trace();
    EXPECT_EQ(gateway->TraceCount(kEnrolled), 1);
}

}  // namespace
