// Simulated device: a Niles GXR2 system on Ethernet (UDP, port 6001 on the real network). Units of
// six zones, each unit on its own loopback address (127.0.0.2, .3, ...) at the port the test
// gives. A datagram is an 8-byte header (CIP, TID, SRC, DST, length big-endian, 0, CMD) and a
// payload of TLV items. The system sends zone status (CIP 3, CMD 1: zone, then items 2 source,
// 3 volume, 4 mute, 5 bass, 6 treble), answers the configuration query (CMD 3 with payload 1: the
// zones; 2: the source slots with device type and name) and the keypad set-up queries of a source
// device (tag 32 and the soft-key pages, tag 38), and carries a source device's keypad traffic
// (CIP 1 pages CMD 19-22 and pop-ups 131; CIP 3 CMD 2 status tags, CMD 3 static page data). It
// records every datagram it receives. The controller is reached by unicast at its bound address.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/socket.h"

namespace qmtest {

class GXR2System {
public:
    struct Zone {
        std::string name;
        std::uint8_t address = 0;  // the SRC byte its unit reports with
    };
    struct Slot {
        int slot = 1;
        std::uint8_t firstCode = 1;
        std::uint8_t deviceType = 75;
        std::string name;
        std::uint8_t thirdCode = 0;
        std::uint16_t value = 0;
    };
    struct Datagram {
        int unit = 0;
        std::vector<std::uint8_t> bytes;
        std::uint8_t Cmd() const { return bytes.size() > 7 ? bytes[7] : 0; }
        std::uint8_t Dst() const { return bytes.size() > 3 ? bytes[3] : 0; }
        std::uint8_t Src() const { return bytes.size() > 2 ? bytes[2] : 0; }
        std::vector<std::uint8_t> Payload() const {
            return bytes.size() > 8 ? std::vector<std::uint8_t>(bytes.begin() + 8, bytes.end()) : std::vector<std::uint8_t>{};
        }
    };

    // Units 0..units-1 bound to 127.0.0.(2 + unit) at port; the controller at 127.0.0.1 there.
    GXR2System(std::uint16_t port, int units);
    ~GXR2System();
    GXR2System(const GXR2System&) = delete;
    GXR2System& operator=(const GXR2System&) = delete;
    bool IsOpen() const;

    // What the system holds (under Lock): zone n at index n-1, slots as configured.
    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_mutex); }
    std::vector<Zone> zones;
    std::vector<Slot> slots;
    bool answerConfig = true;
    // The keypad set-up answer of a device whose type has no built-in page: entry mode and four
    // soft-key labels; soft-key pages as (key, page, slot code, command, other, caption).
    std::uint8_t entryMode = 1;
    std::vector<std::string> softLabels{"Play", "-", "Stop", "Menu"};
    struct SoftKey {
        std::uint8_t key, page, slot, command, other;
        std::string caption;
    };
    std::vector<SoftKey> softKeys;

    // Datagrams the system sends, from the unit of the zone (or unit 0).
    void SendZoneStatus(int zone, const std::vector<std::vector<std::uint8_t>>& items, int fromUnit = -1);
    void SendPage(int slot, std::uint8_t cmd, const std::vector<std::uint8_t>& payload);
    void SendKeypadStatus(int slot, const std::vector<std::uint8_t>& tags);
    void SendStaticPage(int slot, const std::vector<std::uint8_t>& data);
    void SendRaw(int unit, const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> Packet(std::uint8_t cip, std::uint8_t src, std::uint8_t dst, std::uint8_t cmd,
                                            const std::vector<std::uint8_t>& payload);
    static std::vector<std::uint8_t> Item(std::uint8_t type, const std::vector<std::uint8_t>& data);
    static std::vector<std::uint8_t> Item(std::uint8_t type, const std::string& text);

    std::vector<Datagram> Received();
    int Count(std::uint8_t cmd);

private:
    void Serve();
    void Answer(int unit, const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> ZonesAnswer();
    std::vector<std::uint8_t> SlotsAnswer();
    std::vector<std::uint8_t> KeypadAnswer(const std::vector<std::uint8_t>& query);

    std::uint16_t m_nPort;
    platform::SocketAddress m_controller;
    std::vector<platform::SocketHandle> m_sockets;
    std::mutex m_mutex;
    std::vector<Datagram> m_received;
    std::uint8_t m_nTID = 0;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

}  // namespace qmtest
