/*
 * Plays the device side over loopback sockets, one per unit. A background thread receives
 * datagrams, records them and answers configuration queries, while the test's calls build status
 * and page datagrams and send them through the same SendRaw. One mutex guards the zones, slots,
 * key data, the record and the TID counter. It is not recursive, so a function that sends must
 * release it first, and a test that holds Lock must let go before calling SendRaw, SendZoneStatus,
 * Received or Count.
 */
#include "drivers/nilesdrv/sim/gxr2system.h"

#include <chrono>

namespace qmtest {

namespace {
constexpr std::uint8_t kCipKeypad = 1;
constexpr std::uint8_t kCipStatus = 3;
constexpr std::uint8_t kCmdConfig = 3;
constexpr std::uint8_t kTagKeypadConfig = 32;
constexpr std::uint8_t kTagSoftKeys = 38;
constexpr int kZonesPerUnit = 6;

// Byte by byte: the compiler's bounds check misreads a block insert into a vector just made.
template <typename Bytes>
void Append(std::vector<std::uint8_t>& to, const Bytes& from) {
    for (auto byte : from) to.push_back(static_cast<std::uint8_t>(byte));
}
}  // namespace

GXR2System::GXR2System(std::uint16_t port, int units)
    : m_nPort(port), m_controller(platform::MakeSocketAddress(127, 0, 0, 1, port)) {
    for (int unit = 0; unit < units; ++unit) {
        platform::SocketHandle s = platform::OpenDatagramSocket();
        platform::SetSocketReuseAddress(s, true);
        // A unit that can't be bound keeps a kNoSocket entry, so index and unit number stay equal;
        // IsOpen then returns false and Serve passes over it.
        if (s == platform::kNoSocket ||
            !platform::BindSocket(s, platform::MakeSocketAddress(127, 0, 0, static_cast<std::uint8_t>(2 + unit), port))) {
            platform::CloseSocketHandle(s);
            s = platform::kNoSocket;
        }
        m_sockets.push_back(s);
    }
    // The address has the unit, counted from 1, in its high digit and the zone within the unit in
    // its low digit: zone 8 gives 7 / 6 = 1 and 7 % 6 = 1, so 0x10 * 2 + 1 = 0x21.
    for (int zone = 1; zone <= 6 * units; ++zone)
        zones.push_back({"Zone " + std::to_string(zone), static_cast<std::uint8_t>(0x10 * (1 + (zone - 1) / kZonesPerUnit) + (zone - 1) % kZonesPerUnit)});
    // Started last, when the sockets and zones it reads are complete.
    m_thread = std::thread([this] { Serve(); });
}

GXR2System::~GXR2System() {
    m_bStop = true;
    // The thread must end before its sockets are closed.
    if (m_thread.joinable()) m_thread.join();
    for (platform::SocketHandle s : m_sockets) platform::CloseSocketHandle(s);
}

bool GXR2System::IsOpen() const {
    for (platform::SocketHandle s : m_sockets)
        if (s == platform::kNoSocket) return false;
    return !m_sockets.empty();
}

// Leaves byte 1 at 0 for SendRaw to stamp and fills in the length once the payload is there. The
// length counts the header too: 292 payload bytes make 300, stored as 1 and 44.
std::vector<std::uint8_t> GXR2System::Packet(std::uint8_t cip, std::uint8_t src, std::uint8_t dst, std::uint8_t cmd,
                                             const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> bytes{cip, 0, src, dst, 0, 0, 0, cmd};
    Append(bytes, payload);
    bytes[4] = static_cast<std::uint8_t>(bytes.size() >> 8);
    bytes[5] = static_cast<std::uint8_t>(bytes.size() & 0xFF);
    return bytes;
}

// The length is one byte, so data must not exceed 255 bytes; 256 would be written as 0.
std::vector<std::uint8_t> GXR2System::Item(std::uint8_t type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> item{type, static_cast<std::uint8_t>(data.size())};
    Append(item, data);
    return item;
}

std::vector<std::uint8_t> GXR2System::Item(std::uint8_t type, const std::string& text) {
    return Item(type, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Stamps a copy with the next TID, which wraps from 255 to 0. The lock covers the counter because
// Serve and the test may both send; it is dropped before the send itself. A unit out of range is
// ignored.
void GXR2System::SendRaw(int unit, const std::vector<std::uint8_t>& bytes) {
    if (unit < 0 || unit >= static_cast<int>(m_sockets.size())) return;
    std::vector<std::uint8_t> stamped = bytes;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (stamped.size() > 1) stamped[1] = m_nTID++;
    }
    platform::SendDatagram(m_sockets[static_cast<std::size_t>(unit)], stamped.data(), static_cast<int>(stamped.size()),
                           m_controller);
}

// Without fromUnit the zone's own unit sends: zone 8 goes out from unit 7 / 6 = 1. A zone number
// outside the list reports with SRC 0.
void GXR2System::SendZoneStatus(int zone, const std::vector<std::vector<std::uint8_t>>& items, int fromUnit) {
    std::uint8_t src = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (zone >= 1 && zone <= static_cast<int>(zones.size())) src = zones[static_cast<std::size_t>(zone - 1)].address;
    }
    std::vector<std::uint8_t> payload{static_cast<std::uint8_t>(zone)};
    for (const auto& item : items) Append(payload, item);
    SendRaw(fromUnit >= 0 ? fromUnit : (zone - 1) / kZonesPerUnit, Packet(kCipStatus, src, 0, 1, payload));
}

// A source device's address is its slot plus 128, so slot 2 sends with SRC 130 to DST 2.
void GXR2System::SendPage(int slot, std::uint8_t cmd, const std::vector<std::uint8_t>& payload) {
    SendRaw(0, Packet(kCipKeypad, static_cast<std::uint8_t>(slot + 128), static_cast<std::uint8_t>(slot), cmd, payload));
}

void GXR2System::SendKeypadStatus(int slot, const std::vector<std::uint8_t>& tags) {
    std::vector<std::uint8_t> payload{static_cast<std::uint8_t>(slot)};
    Append(payload, tags);
    SendRaw(0, Packet(kCipStatus, static_cast<std::uint8_t>(slot + 128), 0, 2, payload));
}

void GXR2System::SendStaticPage(int slot, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> payload{static_cast<std::uint8_t>(slot)};
    Append(payload, data);
    SendRaw(0, Packet(kCipStatus, static_cast<std::uint8_t>(slot + 128), 0, 3, payload));
}

// Returns a copy, so the caller can walk it while Serve goes on adding.
std::vector<GXR2System::Datagram> GXR2System::Received() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

int GXR2System::Count(std::uint8_t cmd) {
    int n = 0;
    for (const Datagram& d : Received()) n += d.Cmd() == cmd ? 1 : 0;
    return n;
}

void GXR2System::Serve() {
    while (!m_bStop) {
        bool any = false;
        for (int unit = 0; unit < static_cast<int>(m_sockets.size()); ++unit) {
            const platform::SocketHandle s = m_sockets[static_cast<std::size_t>(unit)];
            // A timeout of 0 keeps one quiet unit from holding up the others; the sleep below runs
            // when a whole round brought nothing.
            if (s == platform::kNoSocket || platform::WaitForSocket(s, platform::SocketReady::Readable, 0) <= 0) continue;
            std::vector<std::uint8_t> bytes(1024);
            platform::SocketAddress from;
            const int n = platform::ReceiveDatagram(s, bytes.data(), static_cast<int>(bytes.size()), &from);
            if (n < 0) continue;
            bytes.resize(static_cast<std::size_t>(std::min(n, 1024)));
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Recorded before the answer goes out, so a test that has seen an answer finds its
                // query in Received.
                m_received.push_back({unit, bytes});
            }
            Answer(unit, bytes);
            any = true;
        }
        if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Needs the 8-byte header and at least one payload byte. The lock for answerConfig ends before the
// answer functions take the mutex themselves.
void GXR2System::Answer(int unit, const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 9 || bytes[7] != kCmdConfig) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!answerConfig) return;
    }
    const std::vector<std::uint8_t> payload(bytes.begin() + 8, bytes.end());
    std::vector<std::uint8_t> answer;
    if (payload.size() == 1 && payload[0] == 1)
        answer = ZonesAnswer();
    else if (payload.size() == 1 && payload[0] == 2)
        answer = SlotsAnswer();
    else
        answer = KeypadAnswer(bytes);
    // KeypadAnswer returns nothing for a query it does not know, and the controller then gets no
    // reply.
    if (!answer.empty()) SendRaw(unit, answer);
}

std::vector<std::uint8_t> GXR2System::ZonesAnswer() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::uint8_t> payload;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        std::vector<std::uint8_t> data{static_cast<std::uint8_t>(i + 1)};
        Append(data, zones[i].name);
        data.push_back(0);
        const auto item = Item(1, data);
        Append(payload, item);
    }
    return Packet(kCipStatus, 0x10, 0, kCmdConfig, payload);
}

std::vector<std::uint8_t> GXR2System::SlotsAnswer() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::uint8_t> payload;
    for (const Slot& slot : slots) {
        std::vector<std::uint8_t> data{static_cast<std::uint8_t>(slot.slot), slot.firstCode, slot.deviceType};
        Append(data, slot.name);
        data.push_back(slot.thirdCode);
        data.push_back(static_cast<std::uint8_t>(slot.value >> 8));
        data.push_back(static_cast<std::uint8_t>(slot.value & 0xFF));
        data.push_back(0);
        data.push_back(0);
        const auto item = Item(2, data);
        Append(payload, item);
    }
    return Packet(kCipStatus, 0x10, 0, kCmdConfig, payload);
}

// The set-up queries of a source device: its configuration (tag 32: the entry mode at byte 11 of
// the answer, four 10-byte soft-key labels from byte 13) and a soft-key page (tag 38, page n).
std::vector<std::uint8_t> GXR2System::KeypadAnswer(const std::vector<std::uint8_t>& query) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::uint8_t tag = query[8];
    const std::uint8_t dst = query[3];
    if (tag == kTagKeypadConfig) {
        // After 8 header bytes and 2 of the item, the slot lands at byte 10, the entry mode at 11
        // and the labels from 13.
        std::vector<std::uint8_t> data{static_cast<std::uint8_t>(dst - 128), entryMode, 0};
        for (std::size_t i = 0; i < 4; ++i) {
            std::string label = i < softLabels.size() ? softLabels[i] : "-";
            // Pads a short label with zeros and cuts a longer one to 10 bytes.
            label.resize(10, '\0');
            Append(data, label);
        }
        return Packet(kCipStatus, dst, 0, kCmdConfig, Item(kTagKeypadConfig, data));
    }
    if (tag == kTagSoftKeys && query.size() >= 12) {
        const std::uint8_t page = query[11];
        std::vector<std::uint8_t> payload;
        for (const SoftKey& key : softKeys) {
            if (key.page != page) continue;
            std::vector<std::uint8_t> data{key.key, key.page, key.slot, key.command, key.other};
            Append(data, key.caption);
            const auto item = Item(kTagSoftKeys, data);
            Append(payload, item);
        }
        // Ends the page; when no key matches, it is the whole payload.
        payload.push_back(255);
        return Packet(kCipStatus, dst, 0, kCmdConfig, payload);
    }
    return {};
}

}  // namespace qmtest
