/*
 * Plays the camera's end of the UDP set-up exchange. Poll drains the socket and Take checks each
 * datagram, records what it asked and answers through Send. A set-up only stores the pushed
 * address; the confirmation that follows hands it to the hook. Poll can run from a thread sleeping
 * on the fake clock as well as from the test, so one recursive lock guards the records and the
 * settings that spoil answers on purpose.
 */
#include "drivers/panacamdrv/sim/panasetuppeer.h"

#include <cstdio>

#include "platform/clock.h"

namespace qmtest {
namespace {

// The camera's datagram: 48 bytes of header, the entries, FF FF and the checksum (one more than
// the sum of every byte before it).
struct Datagram {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(48, 0);

    // Overwrites two bytes that must already exist, high byte first; Entry is what makes the
    // datagram grow.
    void Word(std::size_t at, int value) {
        bytes[at] = static_cast<std::uint8_t>(value >> 8);
        bytes[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
    }
    // Entry(166, {0x12}) appends 00 A6 00 01 12.
    void Entry(int tag, const std::vector<std::uint8_t>& value) {
        bytes.push_back(static_cast<std::uint8_t>(tag >> 8));
        bytes.push_back(static_cast<std::uint8_t>(tag));
        bytes.push_back(static_cast<std::uint8_t>(value.size() >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value.size()));
        bytes.insert(bytes.end(), value.begin(), value.end());
    }
    void Text(int tag, const std::string& text) { Entry(tag, std::vector<std::uint8_t>(text.begin(), text.end())); }
    // Call it once, after the last entry: it adds the trailer to bytes itself. The payload length
    // is taken before the end mark goes on, and the sum comes last because it covers both. With no
    // entries, command 15, step 1 and an all-zero MAC, the sum is 1 + 1 + 15 + 1 + 510 = 528,
    // stored as 02 10.
    std::vector<std::uint8_t> Sealed(int command, const PanaSetupPeer::MAC& mac) {
        Word(0, 1);
        Word(2, static_cast<int>(bytes.size()) - 48);
        Word(4, command);
        for (int i = 0; i < 6; ++i) bytes[6 + i] = mac[i];
        bytes.push_back(0xFF);
        bytes.push_back(0xFF);
        unsigned sum = 1;
        for (std::uint8_t byte : bytes) sum += byte;
        bytes.push_back(static_cast<std::uint8_t>(sum >> 8));
        bytes.push_back(static_cast<std::uint8_t>(sum));
        return bytes;
    }
};

int Word(const std::uint8_t* at) { return (at[0] << 8) | at[1]; }

std::string Hex(const std::uint8_t* bytes, int n) {
    std::string text;
    char digits[3];
    for (int i = 0; i < n; ++i) {
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

}  // namespace

PanaSetupPeer::PanaSetupPeer(int requestPort, int answerPort, const MAC& mac, const std::string& model, int httpPort)
    : m_nAnswerPort(answerPort), m_mac(mac), m_model(model), m_nHttpPort(httpPort) {
    m_socket = platform::OpenDatagramSocket();
    if (m_socket == platform::kNoSocket) return;
    // Poll reads until nothing is left, so a blocking socket would hang it. On failure the handle
    // goes back to kNoSocket, which makes Listening false and Poll do nothing.
    if (!platform::BindSocket(m_socket, platform::MakeSocketAddress(127, 0, 0, 1, static_cast<std::uint16_t>(requestPort))) ||
        !platform::SetSocketNonBlocking(m_socket, true)) {
        platform::CloseSocketHandle(m_socket);
        m_socket = platform::kNoSocket;
        return;
    }
    platform::SettleOnFakeSleep(this, &PanaSetupPeer::Settle);
}

PanaSetupPeer::~PanaSetupPeer() {
    // Comes before the close, so that sleeping threads stop polling a peer that is going away.
    platform::StopSettlingOnFakeSleep(this);
    if (m_socket != platform::kNoSocket) platform::CloseSocketHandle(m_socket);
}

void PanaSetupPeer::Settle(void* peer) { static_cast<PanaSetupPeer*>(peer)->Poll(); }

// The hook runs inside this lock; since it is recursive, the hook may call this peer again on the
// same thread.
void PanaSetupPeer::Poll() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_socket == platform::kNoSocket) return;
    std::uint8_t datagram[2048];
    for (;;) {
        const int n = platform::ReceiveDatagram(m_socket, datagram, sizeof datagram, nullptr);
        if (n <= 0) return;
        if (n <= static_cast<int>(sizeof datagram)) Take(datagram, n);
    }
}

void PanaSetupPeer::Take(const std::uint8_t* bytes, int n) {
    if (n < 52) return;
    const int length = Word(bytes + 2);
    // The stated length must fit the datagram exactly, which also keeps the entry loops below
    // inside it: a search for nine tags has length 18 and 70 bytes in all.
    if (48 + length + 4 != n) return;
    unsigned sum = 1;
    for (int i = 0; i < n - 2; ++i) sum += bytes[i];
    if (Word(bytes + n - 2) != static_cast<int>(sum & 0xFFFF)) return;
    const int command = Word(bytes + 4);
    // Only set-ups and confirmations are matched by MAC; a search is answered whatever MAC it
    // holds.
    const bool mine = std::equal(m_mac.begin(), m_mac.end(), bytes + 6);
    if (command == 13) {
        ++m_nSearches;
        m_nSearchBytes = n;
        m_searchTags.clear();
        for (int at = 48; at + 1 < 48 + length; at += 2) m_searchTags.push_back(Word(bytes + at));
        if (m_answer == Answer::kNone) return;
        Send(SearchAnswer(), m_answer == Answer::kBadChecksum);
        if (m_answer == Answer::kTwice) Send(SearchAnswer(), false);
    } else if (command == 15 && mine) {
        ++m_nSetUps;
        m_setUpEntries.clear();
        m_pushed.clear();
        // Stops at an entry that runs past the payload but keeps those before it, and the
        // acknowledgement still goes out.
        for (int at = 48; at + 4 <= 48 + length;) {
            const int tag = Word(bytes + at), size = Word(bytes + at + 2);
            if (at + 4 + size > 48 + length) break;
            m_setUpEntries.push_back(std::to_string(tag) + ":" + Hex(bytes + at + 4, size));
            if (tag == 32 && size == 4) {
                char dotted[16];
                std::snprintf(dotted, sizeof dotted, "%d.%d.%d.%d", bytes[at + 4], bytes[at + 5], bytes[at + 6], bytes[at + 7]);
                m_pushed = dotted;
            }
            at += 4 + size;
        }
        Datagram ack;
        ack.Word(22, 1);
        Send(ack.Sealed(15, m_mac), m_bSpoilAck);
    } else if (command == 17 && mine) {
        ++m_nConfirmed;
        // m_pushed was cleared by the latest set-up, so one without an address is counted here but
        // does not call the hook.
        if (m_onAddress && !m_pushed.empty()) m_onAddress(m_pushed);
    }
}

std::vector<std::uint8_t> PanaSetupPeer::SearchAnswer() {
    Datagram answer;
    answer.Entry(32, {127, 0, 0, 1});
    answer.Entry(33, {255, 255, 255, 0});
    answer.Entry(34, {127, 0, 0, 254});
    // Port 8080 goes out as 00 00 1F 90 here and as 1F 90 otherwise, so a reader expecting two
    // bytes meets the wrong size.
    if (m_answer == Answer::kLongPortEntry)
        answer.Entry(37, {0, 0, static_cast<std::uint8_t>(m_nHttpPort >> 8), static_cast<std::uint8_t>(m_nHttpPort)});
    else
        answer.Entry(37, {static_cast<std::uint8_t>(m_nHttpPort >> 8), static_cast<std::uint8_t>(m_nHttpPort)});
    answer.Entry(166, {0x12});
    if (m_answer != Answer::kMissingSerial) answer.Text(167, "SN-" + Hex(m_mac.data(), 6));
    // 256 characters is one more than CPacket::Text accepts.
    answer.Text(168, m_answer == Answer::kLongModel ? std::string(256, 'M') : m_model);
    std::vector<std::uint8_t> bytes = answer.Sealed(13, m_mac);
    // One byte under the 52 of a header and trailer, cut after sealing.
    if (m_answer == Answer::kShort) bytes.resize(51);
    return bytes;
}

// Works on its own copy. The XOR with a value other than zero always changes the checksum's low
// byte, so a spoiled datagram is wrong in its checksum alone.
void PanaSetupPeer::Send(std::vector<std::uint8_t> datagram, bool spoil) {
    if (spoil) datagram.back() ^= 0x5A;
    platform::SendDatagram(m_socket, datagram.data(), static_cast<int>(datagram.size()),
                           platform::MakeSocketAddress(127, 0, 0, 1, static_cast<std::uint16_t>(m_nAnswerPort)));
}

void PanaSetupPeer::SetAnswer(Answer answer) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_answer = answer;
}
void PanaSetupPeer::SpoilAcknowledgement(bool on) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_bSpoilAck = on;
}
// An empty function turns the hook off, as Take tests it before the call.
void PanaSetupPeer::OnAddress(std::function<void(const std::string&)> hook) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_onAddress = std::move(hook);
}
int PanaSetupPeer::NSearches() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_nSearches;
}
int PanaSetupPeer::NSetUps() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_nSetUps;
}
int PanaSetupPeer::NConfirmed() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_nConfirmed;
}
std::vector<std::string> PanaSetupPeer::SetUpEntries() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_setUpEntries;
}
int PanaSetupPeer::SearchBytes() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_nSearchBytes;
}
std::vector<int> PanaSetupPeer::SearchTags() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_searchTags;
}

}  // namespace qmtest
