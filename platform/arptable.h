#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The system's IP-to-hardware neighbour table (/proc/net/arp). Tests install a fake table, so
// that code which finds a peer's hardware address sees known neighbours.
namespace platform {

using HardwareAddress = std::array<std::uint8_t, 6>;

struct ArpEntry {
    std::uint32_t address = 0;  // network order, as a SocketAddress holds it
    HardwareAddress hardware{};  // all zero for an entry not yet resolved
};

// The hardware address of the first entry for that IPv4 address; false (and zeros) when there is
// none or the table cannot be read.
bool LookupHardwareAddress(std::uint32_t address, HardwareAddress& hardware);
// The table's entries; false when it cannot be read. Lines that do not parse are passed over.
bool ReadArpTable(std::vector<ArpEntry>& entries);
// One line of the table ("192.168.1.20  0x1  0x2  00:11:22:33:44:55  *  eth0"); false when it
// is not an IPv4 address with a hardware address.
bool ParseArpLine(const std::string& line, ArpEntry& entry);

// Replaces the system's table for its lifetime.
class FakeArpTable {
public:
    explicit FakeArpTable(std::vector<ArpEntry> entries);
    ~FakeArpTable();
    FakeArpTable(const FakeArpTable&) = delete;
    FakeArpTable& operator=(const FakeArpTable&) = delete;

private:
    friend bool ReadArpTable(std::vector<ArpEntry>&);
    std::vector<ArpEntry> m_entries;
    FakeArpTable* m_pPrevious;
};

}  // namespace platform
