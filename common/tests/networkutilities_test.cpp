/*
 * Checks the address helpers: building, splitting and parsing dotted addresses, waiting on no
 * socket, and querying the machine's adapters. The adapter functions take no list as argument; a
 * platform::FakeNetworkAdapters object supplies a fixed one while it lives, so it must exist
 * before they are called.
 */
#include "common/networkutilities.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/qmstring.h"
#include "platform/networkadapters.h"

namespace {

// Goes through MakeSocketAddress instead of shifting bytes here, so expected values have the same
// byte order as the address field they are compared with.
std::uint32_t Address(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return platform::MakeSocketAddress(a, b, c, d, 0).address;
}

std::string Text(CQMString text) { return static_cast<const char*>(text); }

TEST(NetworkUtilities, MakeAndSplitAddress) {
    platform::SocketAddress address;
    MakeAddress(address, 192, 168, 1, 20, 444);
    // The port is looked at byte by byte because it is kept in network order: 444 is 0x01BC, so 01
    // comes first in memory on any host.
    std::uint8_t port[2];
    std::memcpy(port, &address.port, 2);
    EXPECT_EQ(port[0], 0x01);
    EXPECT_EQ(port[1], 0xBC);
    std::uint8_t a, b, c, d;
    std::uint16_t p;
    SplitAddress(address, a, b, c, d, p);
    EXPECT_EQ((std::vector<int>{a, b, c, d, p}), (std::vector<int>{192, 168, 1, 20, 444}));
    CQMString text;
    QMFormatAddress(text, address);
    EXPECT_EQ(Text(text), "192.168.1.20");
}

TEST(NetworkUtilities, AddressFromText) {
    // Odd text still yields an address here. Of 300 the low byte stays, 300 - 256 = 44.
    // "001.002.003.00456" has 17 characters; the sixteenth is the 5, so its last part reads as
    // 0045, which is 45.
    struct Case {
        const char* text;
        std::uint32_t address;
    } cases[] = {
        {"10.0.0.138", Address(10, 0, 0, 138)},
        {"10", Address(10, 0, 0, 0)},                  // no dots: the first number alone
        {"192.168", Address(192, 168, 0, 0)},          // missing parts count as 0
        {"1.2.3.4:80", Address(1, 2, 3, 4)},           // a part ends at its first non-digit
        {"1.2.3.4.5", Address(1, 2, 3, 4)},
        {"001.002.003.00456", Address(1, 2, 3, 45)},   // only 16 characters count
        {"1.2.300.4", Address(1, 2, 300 & 0xFF, 4)},   // each part is one byte
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(AddressFromText(c.text), c.address) << c.text;
}

TEST(NetworkUtilities, DottedAddressTest) {
    EXPECT_EQ(IsDottedAddress(CQMString("1.2.3.4")), 1);
    EXPECT_EQ(IsDottedAddress(CQMString("10.0.0.138")), 1);
    EXPECT_EQ(IsDottedAddress(CQMString("a.b.c.d")), 0);
    // Refused here, although AddressFromText fills missing parts with zeros.
    EXPECT_EQ(IsDottedAddress(CQMString("1.2")), 0);
    EXPECT_EQ(IsDottedAddress(CQMString(".1.2.3")), 0);
    EXPECT_EQ(IsDottedAddress(CQMString(u"1.2.3.4")), 1);  // UTF-16 text is read the same way
}

TEST(NetworkUtilities, AddressAfterAKey) {
    int a = 0, b = 0, c = 0, d = 0, port = 0;
    EXPECT_EQ(ParseAddressAfterKey("HOST=10.1.2.3:8080\r\nNEXT=4.4.4.4", CQMString("HOST="), a, b, c, d, &port), 1);
    EXPECT_EQ((std::vector<int>{a, b, c, d, port}), (std::vector<int>{10, 1, 2, 3, 8080}));
    // A null port pointer means no port is wanted, so text without one is accepted.
    EXPECT_EQ(ParseAddressAfterKey("10.1.2.77\n", CQMString(""), a, b, c, d, nullptr), 1);
    EXPECT_EQ(d, 77);
    EXPECT_EQ(ParseAddressAfterKey("HOST=10.1.2.3\r\n:80", CQMString("HOST="), a, b, c, d, &port), 0);  // the port must be on the line
    // The last three calls lack the key, the fourth number, and a digit in the second number.
    EXPECT_EQ(ParseAddressAfterKey("HOST=10.1.2.3", CQMString("PEER="), a, b, c, d, nullptr), 0);
    EXPECT_EQ(ParseAddressAfterKey("HOST=10.1.2", CQMString("HOST="), a, b, c, d, nullptr), 0);
    EXPECT_EQ(ParseAddressAfterKey("HOST=10.x.2.3", CQMString("HOST="), a, b, c, d, nullptr), 0);
}

TEST(NetworkUtilities, WaitsOnNoSocketReturnAtOnce) {
    EXPECT_EQ(WaitReadable(platform::kNoSocket, 100000), 0);
    EXPECT_EQ(WaitWritable(platform::kNoSocket, 100000), 0);
    EXPECT_FALSE(IsSocketReadable(platform::kNoSocket));
    EXPECT_FALSE(IsSocketWritable(platform::kNoSocket));
}

// An in-wall panel: a USB network adapter, the built-in one, and the loopback interface.
class AdapterList : public ::testing::Test {
protected:
    // The USB adapter stands before the built-in one, so choosing by position and choosing by name
    // give different answers.
    platform::FakeNetworkAdapters adapters{std::vector<platform::NetworkAdapter>{
        {"lo", {}, {{Address(127, 0, 0, 1), Address(255, 0, 0, 0)}}, true},
        {"ASIXUSB1", {0x00, 0x0E, 0xC6, 0x01, 0x02, 0x03}, {{0, 0}, {Address(10, 9, 8, 7), Address(255, 0, 0, 0)}}, false},
        {"PXA27X1", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0xEF}, {{Address(192, 168, 5, 9), Address(255, 255, 255, 0)}}, false},
        {"WLAN1", {0x02, 0, 0, 0, 0, 1}, {{0, 0}}, false},
    }};
};

TEST_F(AdapterList, AdapterAddressPicksTheAdapterByItsName) {
    std::uint32_t mask = 0, address = 0;
    // Selector 1 gives the USB adapter, and 0 the built-in one that follows it in the list.
    ASSERT_EQ(GetAdapterAddress(1, mask, address), 1);
    EXPECT_EQ(address, Address(10, 9, 8, 7));  // 0.0.0.0 entries are passed over
    EXPECT_EQ(mask, Address(255, 0, 0, 0));
    ASSERT_EQ(GetAdapterAddress(0, mask, address), 1);
    EXPECT_EQ(address, Address(192, 168, 5, 9));  // loopback is not an adapter
    EXPECT_EQ(FirstAdapterAddress(), Address(192, 168, 5, 9));
    // Port 80 is set beforehand and must survive: GetLocalAddress fills in only the address.
    platform::SocketAddress local = platform::MakeSocketAddress(0, 0, 0, 0, 80);
    ASSERT_EQ(GetLocalAddress(local), 1);
    EXPECT_EQ(local.address, Address(192, 168, 5, 9));
    EXPECT_EQ(platform::HostPort(local), 80);
    EXPECT_EQ(AddressCount(), 5);
}

TEST_F(AdapterList, MacTextOfTheFirstAdapter) {
    CQMString text;
    // List order decides here, not the selector: loopback is passed over and the USB adapter comes
    // next, while address 0 above meant the built-in one.
    ASSERT_EQ(FormatAdapterMac(text), 1);
    EXPECT_EQ(Text(text), "00-0E-C6-01-02-03");
}

TEST(NetworkUtilitiesAdapters, NoListGivesNothing) {
    // std::nullopt stands for a list that could not be obtained. The caller's text is then left as
    // it was, and the address calls answer 0.
    platform::FakeNetworkAdapters failing(std::nullopt);
    CQMString text("kept");
    EXPECT_EQ(FormatAdapterMac(text), 0);
    EXPECT_EQ(Text(text), "kept");
    std::uint32_t mask = 0, address = 0;
    EXPECT_EQ(GetAdapterAddress(0, mask, address), 0);
    EXPECT_EQ(FirstAdapterAddress(), 0u);
    EXPECT_EQ(AddressCount(), 0);
}

TEST(NetworkUtilitiesAdapters, AnAdapterWithoutAddressGivesTheLastEntry) {
    platform::FakeNetworkAdapters only(std::vector<platform::NetworkAdapter>{{"eth0", {1, 2, 3}, {}, false}});
    // Both start at 1, so the 0 found afterwards must have been written by the call. It returns 1
    // even without a usable address; only the 0 in address tells.
    std::uint32_t mask = 1, address = 1;
    EXPECT_EQ(GetAdapterAddress(0, mask, address), 1);
    EXPECT_EQ(address, 0u);
    EXPECT_EQ(FirstAdapterAddress(), 0u);
    CQMString text;
    ASSERT_EQ(FormatAdapterMac(text), 1);
    EXPECT_EQ(Text(text), "01-02-03-00-00-00");  // a short hardware address is filled with zeros
}

}  // namespace
