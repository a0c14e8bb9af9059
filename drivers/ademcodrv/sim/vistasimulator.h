#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A VISTA panel's automation port on a pseudo-terminal at 1200 baud, 8N1, as the computer meets
// it, in its two forms: the 128BP (and 250BP) and the 128FBP (and 250FBP). Packets are ASCII: two
// hexadecimal length digits (the data length + 8), a type and a subtype letter, the data, "00",
// the two's complement of the 8-bit sum of all before it in two hexadecimal digits, CR LF. It has
// partitions 1-8 and zones 1-96 and answers "as" with AS (8 characters: A away, H stay, D
// disarmed, N a partition not in use), "zs" with ZS (96 hexadecimal digits: 1 faulted, 2
// trouble, 4 alarm, 8 bypassed) and "zp" with ZP (96 partition digits, 0 no zone). "aa", "ah" and
// "ad" (user number, four-digit code; on the FBP then "0", the partition digit and six zeros) arm
// away, arm stay or disarm the user's partition (the FBP: the partition named) when the code is
// that user's, and report it as an event. Events go as NQ (12 characters: code, number less one,
// both hexadecimal) or on the FBP as nq (19: code, three-digit number, the partition digit at 8).
// Zone faults and restores are also printed, in the printer's columns. A packet with a wrong
// checksum is ignored. On demand it stays silent. State is read and changed under Lock().
class VistaSimulator : public WireDevice {
public:
    struct Zone {
        int partition = 0;  // 0: not configured
        std::string name;
        bool faulted = false;
        bool bypassed = false;
    };
    struct User {
        std::string code;  // four digits
        int partition = 1;
    };

    explicit VistaSimulator(bool fbp = false);
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }
    // Not under Lock(): bytes from the panel's side, at once.
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    void SetAnswering(bool on) { m_wire.SetAnswering(on); }
    // Not under Lock(): a line of the remote control, the panel's own keypads and sensors, each
    // change reported at once:
    //   "fault ZONE", "restore ZONE"   a zone opens or closes (printed, and its event)
    //   "arm PARTITION away|stay", "disarm PARTITION"   from the keypad (its event)
    //   "event CODE NUMBER [PARTITION]" an event of that hexadecimal code and decimal number
    //   "garbage"                      a line whose checksum fails and that is no printer line
    //   "silent", "answer"             it stops or starts answering
    // False when it is not taken.
    bool Remote(const std::string& line);

    // Under Lock():
    // The demo house's panel: partition 1 with the zones 1 "Front Door", 2 "Back Door", 3 "Living
    // Room Motion" and 4 "Garage Door", and user 1 with the code given (four digits).
    void SetUpDemoHouse(const std::string& code);
    bool Fbp() const { return m_bFbp; }
    char& ArmingAt(int partition) { return m_arming[static_cast<std::size_t>(partition - 1)]; }
    Zone& ZoneAt(int zone) { return m_zones[static_cast<std::size_t>(zone - 1)]; }
    void AddUser(int number, const std::string& code, int partition) { m_users[number] = {code, partition}; }
    // The packets taken, without CR LF, in order.
    const std::vector<std::string>& Lines() const { return m_lines; }
    // How many packets of that type and subtype came.
    int Count(const std::string& typeAndSubtype) const;

    // Lines from the panel, checksum (packets) and CR LF included.
    static std::string Packet(char type, char subtype, const std::string& data);
    std::string Event(int code, int number, int partition) const;
    // A printer line: keyword (" FAULT " and the like), partition, zone or user number, 'S' for a
    // zone or 'U' for a user, and the name.
    static std::string Printed(const std::string& keyword, int partition, int number, char kind, const std::string& name);

    std::string Receive(const std::string& bytes) override;

private:
    std::string Answer(const std::string& packet);
    std::string Arm(char subtype, const std::string& data);
    std::string ZoneChange(int zone, bool faulted);
    std::string ArmingChange(int partition, char state, int user);

    const bool m_bFbp;
    std::array<char, 8> m_arming;
    std::array<Zone, 96> m_zones;
    std::map<int, User> m_users;
    std::vector<std::string> m_lines;
    std::string m_pending;
    DeviceWire m_wire;
};

}  // namespace qmtest
