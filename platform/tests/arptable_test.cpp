#include "platform/arptable.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

namespace {

TEST(ArpTable, ParsesTheTablesLines) {
    struct Case {
        const char* line;
        bool parses;
        const char* address;
        platform::HardwareAddress hardware;
    } cases[] = {
        {"192.168.1.20     0x1         0x2         00:11:22:33:44:aB     *        eth0", true, "192.168.1.20",
         {0x00, 0x11, 0x22, 0x33, 0x44, 0xAB}},
        // An entry still being resolved shows zeros: a hardware address of zeros, not a refusal.
        {"192.168.1.9      0x1         0x0         00:00:00:00:00:00     *        eth0", true, "192.168.1.9", {}},
        {"IP address       HW type     Flags       HW address            Mask     Device", false, "", {}},
        {"fe80::1          0x1         0x2         00:11:22:33:44:55     *        eth0", false, "", {}},
        {"192.168.1.20     0x1         0x2         00:11:22:33:44:55:66  *        eth0", false, "", {}},
        {"192.168.1.20     0x1         0x2         00:11:22:33:44        *        eth0", false, "", {}},
        {"192.168.1.20     0x1", false, "", {}},
        {"", false, "", {}},
    };
    for (const Case& c : cases) {
        platform::ArpEntry entry;
        ASSERT_EQ(platform::ParseArpLine(c.line, entry), c.parses) << c.line;
        if (!c.parses) continue;
        EXPECT_EQ(entry.address, inet_addr(c.address)) << c.line;
        EXPECT_EQ(entry.hardware, c.hardware) << c.line;
    }
}

}  // namespace
