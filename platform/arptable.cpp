/*
 * Turns the kernel's neighbour table into entries and searches them by IPv4 address.
 * LookupHardwareAddress reads the table anew on each call through ReadArpTable, which prefers an
 * installed fake to /proc/net/arp. Fakes nest by remembering the one before, so they must be
 * destroyed in reverse order.
 */
#include "platform/arptable.h"

#include <arpa/inet.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>

namespace platform {

namespace {

std::mutex g_fakeInstall;
FakeArpTable* g_pFake = nullptr;  // guarded by g_fakeInstall

}  // namespace

bool ParseArpLine(const std::string& line, ArpEntry& entry) {
    char ip[64] = {}, hw[64] = {};
    unsigned type = 0, flags = 0;
    if (std::sscanf(line.c_str(), "%63s 0x%x 0x%x %63s", ip, &type, &flags, hw) != 4) return false;
    in_addr address{};
    if (inet_pton(AF_INET, ip, &address) != 1) return false;
    unsigned b[6];
    char end = 0;
    // The extra %c catches trailing text: "00:11:22:33:44:55:66" converts seven items and is
    // refused. The entry is written only after this last check.
    if (std::sscanf(hw, "%2x:%2x:%2x:%2x:%2x:%2x%c", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &end) != 6) return false;
    entry.address = address.s_addr;
    for (int i = 0; i < 6; ++i) entry.hardware[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(b[i]);
    return true;
}

bool ReadArpTable(std::vector<ArpEntry>& entries) {
    {
        // Copying under the lock keeps the fake alive meanwhile, since its destructor needs the
        // same lock before its entries go.
        std::lock_guard<std::mutex> lock(g_fakeInstall);
        if (g_pFake) {
            entries = g_pFake->m_entries;
            return true;
        }
    }
    std::ifstream table("/proc/net/arp");
    if (!table) return false;
    // Cleared only once the file is open; a failed read leaves the caller's entries as they were.
    entries.clear();
    std::string line;
    std::getline(table, line);  // the column heads
    while (std::getline(table, line)) {
        ArpEntry entry;
        if (ParseArpLine(line, entry)) entries.push_back(entry);
    }
    return true;
}

bool LookupHardwareAddress(std::uint32_t address, HardwareAddress& hardware) {
    hardware = {};
    std::vector<ArpEntry> entries;
    if (!ReadArpTable(entries)) return false;
    for (const ArpEntry& entry : entries)
        if (entry.address == address) {
            hardware = entry.hardware;
            return true;
        }
    return false;
}

FakeArpTable::FakeArpTable(std::vector<ArpEntry> entries) : m_entries(std::move(entries)) {
    std::lock_guard<std::mutex> lock(g_fakeInstall);
    m_pPrevious = g_pFake;
    g_pFake = this;
}

FakeArpTable::~FakeArpTable() {
    std::lock_guard<std::mutex> lock(g_fakeInstall);
    g_pFake = m_pPrevious;
}

}  // namespace platform
