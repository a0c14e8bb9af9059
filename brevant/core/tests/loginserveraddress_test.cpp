#include "brevant/core/loginserveraddress.h"

#include <gtest/gtest.h>

#include <string>

#include "brevant/core/tests/remoteservicefixture.h"
#include "platform/programpath.h"

namespace {

using remotetest::Text;

// The program runs as "\Program Files\brevant.exe", so its address file is beside it.
class LoginServerAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::OverrideProgramPath(u"\\Program Files\\brevant.exe");
        remotetest::SetTextSetting("DiscoveryHost", "127.0.0.1");
        remotetest::SetPortSetting("DiscoveryPort", 5005);
    }
    void TearDown() override { platform::OverrideProgramPath(u""); }
    void WriteAddressFile(const std::string& text) { root.WriteFile("Program Files/Dwyrnel.dat", text); }

    qmtest::TempRoot root;
};

TEST_F(LoginServerAddressTest, TheAddressFileBesideTheProgramComesFirst) {
    struct Case {
        std::string file;
        std::string address;
        std::uint16_t port;
    };
    const Case cases[] = {
        {"10.0.0.5:5000", "10.0.0.5", 5000},
        {"10.0.0.5:5000\r\n", "10.0.0.5", 5000},
        {"fe80::1:7", "fe80::1", 7},  // split at the last colon
        {"10.0.0.5:70000", "10.0.0.5", 70000 & 0xffff},
        {"10.0.0.5:" + std::string(20, ' ') + "80123456789", "10.0.0.5", 80},  // 40 bytes: only 31 count
    };
    for (const Case& c : cases) {
        WriteAddressFile(c.file);
        CLoginServerAddress found;
        EXPECT_EQ(found.Found(), 1) << c.file;
        EXPECT_EQ(Text(found.AddressText()), c.address) << c.file;
        EXPECT_EQ(found.Port(), c.port) << c.file;
        EXPECT_TRUE(Text(found.HostName()).empty()) << c.file;
    }
}

TEST_F(LoginServerAddressTest, WithoutAUsableFileTheServiceHostIsLookedUp) {
    const std::string files[] = {"", "10.0.0.5", "10.0.0.5:0", "10.0.0.5:x", std::string(35, 'h') + ":5000"};
    for (int i = -1; i < 5; ++i) {
        if (i >= 0) WriteAddressFile(files[i]);  // first without any file
        CLoginServerAddress found;
        EXPECT_EQ(found.Found(), 1);
        EXPECT_EQ(Text(found.HostName()), "127.0.0.1");
        EXPECT_EQ(Text(found.AddressText()), "127.0.0.1");
        EXPECT_EQ(found.Address()[0], 127);
        EXPECT_EQ(found.Address()[3], 1);
        EXPECT_EQ(found.Port(), 5005);
    }
}

}  // namespace
