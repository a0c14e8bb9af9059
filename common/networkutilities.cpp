#include "common/networkutilities.h"

#include <climits>
#include <cstring>
#include <vector>

#include "common/qmstring.h"
#include "platform/networkadapters.h"

namespace {

constexpr std::int64_t kNowMicroseconds = 10;

int WaitFor(platform::SocketHandle socket, platform::SocketReady what, std::int64_t microseconds) {
    if (socket == platform::kNoSocket) return 0;
    return platform::WaitForSocket(socket, what, microseconds) > 0 ? 1 : 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a decimal number at p (saturating); false when no digit is there.
bool ReadDecimal(const char*& p, const char* end, int& value) {
    long long n = 0;
    const char* start = p;
    for (; p < end && IsDigit(*p); ++p)
        if (n <= INT_MAX) n = n * 10 + (*p - '0');
    value = n > INT_MAX ? INT_MAX : static_cast<int>(n);
    return p > start;
}

std::uint8_t Byte(std::uint32_t address, int index) { return static_cast<std::uint8_t>(address >> (8 * index)); }

bool StartsWithAsix(const std::string& name) { return name.compare(0, 4, "ASIX") == 0; }

// The adapters the way the original IP helper lists them: without the loopback interface, and
// every adapter with at least one entry (0.0.0.0 when it has no IPv4 address).
bool ListAdapters(std::vector<platform::NetworkAdapter>& adapters) {
    std::vector<platform::NetworkAdapter> all;
    if (!platform::GetNetworkAdapters(all)) return false;
    adapters.clear();
    for (platform::NetworkAdapter& adapter : all) {
        if (adapter.loopback) continue;
        if (adapter.addresses.empty()) adapter.addresses.push_back(platform::AdapterAddress{});
        adapters.push_back(std::move(adapter));
    }
    return true;
}

const platform::NetworkAdapter* FindAdapter(const std::vector<platform::NetworkAdapter>& adapters, bool wantAsix) {
    for (const platform::NetworkAdapter& adapter : adapters)
        if (StartsWithAsix(adapter.name) == wantAsix) return &adapter;
    return nullptr;
}

const platform::AdapterAddress& ChosenAddress(const platform::NetworkAdapter& adapter) {
    for (const platform::AdapterAddress& entry : adapter.addresses)
        if (entry.address != 0) return entry;
    return adapter.addresses.back();
}

}  // namespace

int WaitReadable(platform::SocketHandle socket, int timeoutMs) {
    return WaitFor(socket, platform::SocketReady::Readable, static_cast<std::int64_t>(timeoutMs) * 1000);
}

int WaitWritable(platform::SocketHandle socket, int timeoutMs) {
    return WaitFor(socket, platform::SocketReady::Writable, static_cast<std::int64_t>(timeoutMs) * 1000);
}

bool IsSocketReadable(platform::SocketHandle socket) {
    return WaitFor(socket, platform::SocketReady::Readable, kNowMicroseconds) != 0;
}

bool IsSocketWritable(platform::SocketHandle socket) {
    return WaitFor(socket, platform::SocketReady::Writable, kNowMicroseconds) != 0;
}

int SetNonBlocking(platform::SocketHandle socket) { return platform::SetSocketNonBlocking(socket, true) ? 1 : 0; }
int SetBlocking(platform::SocketHandle socket) { return platform::SetSocketNonBlocking(socket, false) ? 1 : 0; }

void CloseSocket(platform::SocketHandle socket) {
    platform::ShutdownSocketReceive(socket);
    platform::CloseSocketHandle(socket);
}

void MakeAddress(platform::SocketAddress& address, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d,
                 std::uint16_t port) {
    address = platform::MakeSocketAddress(a, b, c, d, port);
}

void SplitAddress(const platform::SocketAddress& address, std::uint8_t& a, std::uint8_t& b, std::uint8_t& c,
                  std::uint8_t& d, std::uint16_t& port) {
    a = Byte(address.address, 0);
    b = Byte(address.address, 1);
    c = Byte(address.address, 2);
    d = Byte(address.address, 3);
    port = platform::HostPort(address);
}

void QMFormatAddress(CQMString& text, const platform::SocketAddress& address) { QMFormatAddress(text, address.address); }

void QMFormatAddress(CQMString& text, std::uint32_t address) {
    text.Format("%d.%d.%d.%d", Byte(address, 0), Byte(address, 1), Byte(address, 2), Byte(address, 3));
}

std::uint32_t AddressFromText(const char* text) {
    if (!text) return 0;
    const char* p = text;
    const char* end = text + strnlen(text, 16);
    std::uint32_t address = 0;
    for (int part = 0; part < 4 && p < end; ++part) {
        int value = 0;
        ReadDecimal(p, end, value);
        address |= static_cast<std::uint32_t>(value & 0xFF) << (8 * part);
        p = static_cast<const char*>(std::memchr(p, '.', static_cast<std::size_t>(end - p)));
        if (!p) break;
        ++p;
    }
    return address;
}

int IsDottedAddress(const CQMString& text) {
    CQMString copy(text);
    const char* s = copy;
    int dots = 0;
    for (int i = 0; s[i]; ++i) {
        if (s[i] != '.') continue;
        if (i == 0 || !IsDigit(s[i - 1])) return 0;
        ++dots;
    }
    return dots == 3 ? 1 : 0;
}

int ParseAddressAfterKey(const char* text, const CQMString& key, int& a, int& b, int& c, int& d, int* port) {
    if (!text) return 0;
    CQMString keyText(key);
    const char* k = keyText;
    const char* p = text;
    if (*k) {
        p = std::strstr(text, k);
        if (!p) return 0;
        p += std::strlen(k);
    }
    const char* end = p + std::strcspn(p, "\r\n");
    int* parts[4] = {&a, &b, &c, &d};
    for (int i = 0; i < 4; ++i) {
        if (!ReadDecimal(p, end, *parts[i])) return 0;
        if (i < 3 && (p == end || *p++ != '.')) return 0;
    }
    if (!port) return 1;
    if (p == end || *p++ != ':') return 0;
    return ReadDecimal(p, end, *port) ? 1 : 0;
}

int GetAdapterAddress(int wantAsix, std::uint32_t& mask, std::uint32_t& address) {
    std::vector<platform::NetworkAdapter> adapters;
    if (!ListAdapters(adapters)) return 0;
    const platform::NetworkAdapter* adapter = FindAdapter(adapters, wantAsix != 0);
    if (!adapter) return 0;
    const platform::AdapterAddress& chosen = ChosenAddress(*adapter);
    mask = chosen.mask;
    address = chosen.address;
    return 1;
}

int GetLocalAddress(platform::SocketAddress& address) {
    std::uint32_t mask = 0;
    std::uint32_t local = 0;
    if (!GetAdapterAddress(0, mask, local)) return 0;
    address.address = local;
    return 1;
}

std::uint32_t FirstAdapterAddress() {
    std::uint32_t mask = 0;
    std::uint32_t address = 0;
    return GetAdapterAddress(0, mask, address) ? address : 0;
}

int AddressCount() {
    std::vector<platform::NetworkAdapter> all;
    if (!platform::GetNetworkAdapters(all)) return 0;
    int count = 0;
    for (const platform::NetworkAdapter& adapter : all) count += static_cast<int>(adapter.addresses.size());
    return count;
}

int FormatAdapterMac(CQMString& text) {
    std::vector<platform::NetworkAdapter> adapters;
    if (!ListAdapters(adapters) || adapters.empty()) return 0;
    std::uint8_t mac[6] = {};
    const std::vector<std::uint8_t>& hardware = adapters.front().hardwareAddress;
    if (!hardware.empty()) std::memcpy(mac, hardware.data(), hardware.size() < sizeof mac ? hardware.size() : sizeof mac);
    text.Format("%02X-%02X-%02X-%02X-%02X-%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return 1;
}

int ReceiveDatagramOfSize(platform::SocketHandle socket, void* buffer, int size, platform::SocketAddress& from) {
    return platform::ReceiveDatagram(socket, buffer, size, &from) == size ? 1 : 0;
}

int ReceiveDatagramBytes(platform::SocketHandle socket, void* buffer, int size, platform::SocketAddress& from) {
    int length = platform::ReceiveDatagram(socket, buffer, size, &from);
    return length > size ? size : length;
}
