// The remote server through real processes: our gateway with the plug-in on a house whose link
// is a loopback UDP port, and the remote simulator program speaking to it from an address of its
// own, as a remote switched on in the house does.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brevant/graphics/tests/pngmaker.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7server.h"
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
        // A weather picture, so that the remote has a resource block to fetch.
        const std::vector<std::uint8_t> png = RgbaPng(40, 40, [](int, int) { return std::array<std::uint8_t, 4>{255, 200, 0, 255}; });
        root.WriteFile("QUILLMONT/APPLET/ICONS/WEATHER/SUN.PNG", std::string(png.begin(), png.end()));
        // The remotes' folder, where the controller keeps the files it builds for them.
        std::filesystem::create_directories(root.Path() / "QUILLMONT" / "TABLET" / "PK7");
        const std::uint16_t port = qmtest::FreeLoopbackPort();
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

TEST_F(PK7Road, ARemoteThatPowersUpGetsItsHashAndHomePageFetchesAResourceBlockAndItsHardKeyReachesTheCore) {
    ASSERT_TRUE(qmtest::WaitUntil([&] { return gateway->Traced(kEnrolled); })) << gateway->Trace();
    ASSERT_TRUE(remote->Remote("open 129"));
    ASSERT_TRUE(Answered("answer 129 1")) << remote->Output();
    ASSERT_TRUE(remote->Remote("message 129 00 00"));  // power up
    ASSERT_TRUE(Answered("command 12 16")) << remote->Output() << gateway->Trace();
    // Then its home page, drawn whole: the drawing begins and ends.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return remote->Output().find("command 8 ") != std::string::npos; })) << remote->Output();
    // The weather block the controller built for the remotes, by its digest.
    CPK7ResourceFile weather(CPK7Server::ResourceFilePath("WEATHER"));
    weather.Load(false);
    std::string digest, request = "message 129 09 00 05 02";
    for (int i = 0; i < 16; ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", weather.Digest()[i]);
        digest += pair;
        request += std::string(" ") + pair;
    }
    ASSERT_NE(digest, std::string(32, '0'));
    ASSERT_TRUE(remote->Remote(request));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return remote->Output().find("download 5 ") != std::string::npos; })) << remote->Output();
    EXPECT_NE(remote->Output().find(" " + digest + "\n"), std::string::npos) << remote->Output();
    EXPECT_TRUE(gateway->Traced("Starting Download Stream ID 5"));
    // Key 41 down and up: the core's remote key 2100, pressed and released.
    ASSERT_TRUE(remote->Remote("message 129 06 00 29"));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return gateway->Traced("OSD remote key 2100 pressed in zone 32767"); })) << gateway->Trace();
    ASSERT_TRUE(remote->Remote("message 129 07 00 29"));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return gateway->Traced("OSD remote key 2100 released in zone 32767"); })) << gateway->Trace();
}

}  // namespace
