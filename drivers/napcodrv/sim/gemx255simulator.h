#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A Gemini GEM-X255 panel on a pseudo-terminal at 9600 baud, even parity, with simulated modem
// lines, as the computer meets it. The panel holds CTS high while it is ready; the computer's
// single byte 0x86 opens a session, and the panel drops CTS and keeps it low until the computer
// has raised and dropped RTS again, then after a short while raises it once more.
// Frames either way: a key byte K sent plain, then command, length N, four parameters, the data
// and a checksum, each byte XOR a key that starts at K + 53 and grows by K; the checksum is K + 1
// plus the plain bytes. Requests carry data only for the security packet (26) and the bypass map
// (27). The panel answers with its own key (0x86 unless told) and answers only within a session:
//   4 N AH AL      128 bytes of its 20 KB memory from that address (Cmd 4, P1 P2 the address)
//   26 6 + digits  the security packet: Cmd 64, P3 0 when the digits are its code, else 1
//   57 0 0 K       formatted status of kind K: 1-7 a 12-byte map of zone bit K, 8 the armed areas
//   25 0 A U B 128 arm (A 1) or disarm (A 3) the areas of bit map B as user U (1-96; 0 arms on
//                  its own): Cmd 25, or nothing for a user without a code
//   27 12 + map    the bypass map: the zones' bypass bit (5) follows it; Cmd 27
//   50 N H L       the log pointer (H 31, L 0xFC: write index and count, low byte first) or the
//                  128 log bytes at offset H x 256 + L
// When the panel has a security code, every other request of a session before a good packet is
// refused as a wrong packet is. On demand it stays silent, or puts a cut-off frame before its next
// reply; a status message (01 06 area event zone 0) goes out at once. State is read and changed
// under Lock().
class GemX255Simulator : public WireDevice {
public:
    static constexpr int kImageBytes = 20480;
    static constexpr int kLogBytes = 8000;
    static constexpr int kZones = 96;
    // The zone status bits: the kinds of the formatted status.
    static constexpr int kFaultBit = 7;
    static constexpr int kBypassBit = 5;

    GemX255Simulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }
    // Not under Lock(): bytes from the panel's side at once, and silence.
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    void SetAnswering(bool on) { m_wire.SetAnswering(on); }
    // Not under Lock(): the panel's lines as they are now.
    bool Cts() { return m_wire.ModemLines().Cts(); }
    bool Rts() { return m_wire.ModemLines().Rts(); }
    // Not under Lock(): a status message now.
    bool StatusMessage(int area, int event, int zone);
    // Not under Lock(): the modem lines for a computer in another process (the simulator program).
    bool ShareModemLines() { return m_wire.ShareModemLines(); }
    // Not under Lock(): a line of the panel's own sensors and keypads, numbered from 1 as its
    // installer does ("fault 2", "arm 1"; see the gemx255-simulator program); false for one it
    // does not know.
    bool Remote(const std::string& line);

    // Under Lock():
    // A user's code (user 0-95, one to six digits) and the zone's name (0-95) and areas (a bit
    // map), written into the memory image where the panel keeps them.
    void SetUserCode(int user, const std::string& digits);
    void SetZone(int zone, const std::string& name, int areas, bool alwaysBypassable = false, bool readinessExempt = false);
    // The demo house's panel: zones 0 "FRONT DOOR", 1 "BACK DOOR", 2 "LIVING MOTION" and 3
    // "GARAGE DOOR" in area 0, user 0 with the code given, and the security code given.
    void SetUpDemoHouse(const std::string& securityCode, const std::string& userCode);
    std::vector<std::uint8_t>& Image() { return m_image; }
    std::vector<std::uint8_t>& Log() { return m_log; }
    void SetLogPointer(int index, int count) { m_nLogIndex = index, m_nLogCount = count; }
    std::uint8_t& ZoneStatus(int zone) { return m_zones[static_cast<std::size_t>(zone)]; }
    std::uint8_t& ArmedAreas() { return m_armed; }
    // Six digits, or empty for a panel that asks for none.
    void SetSecurityCode(const std::string& digits) { m_securityCode = digits; }
    void SetKey(std::uint8_t key) { m_key = key; }
    void CutNextReply() { m_bCut = true; }
    // A busy panel holds CTS low and takes no session.
    void SetBusy(bool busy);
    // What it took, in order: "HANDSHAKE", and each request's plain bytes from the command on as
    // upper-case hex pairs with blanks ("39 00 00 08 00 00").
    const std::vector<std::string>& Lines() const { return m_lines; }
    int Count(const std::string& prefix) const;
    int Sessions() const { return m_nSessions; }
    // A frame as the panel sends it, scrambled with the key.
    static std::string Frame(std::uint8_t key, int cmd, const std::array<std::uint8_t, 4>& p, const std::vector<std::uint8_t>& data);

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

private:
    enum class Session { kReady, kTaken, kOpen, kClosed };
    std::string Answer(std::uint8_t cmd, const std::array<std::uint8_t, 4>& p, const std::vector<std::uint8_t>& data);
    std::string Reply(int cmd, const std::array<std::uint8_t, 4>& p, const std::vector<std::uint8_t>& data);
    std::string ArmDisarm(const std::array<std::uint8_t, 4>& p);
    bool HasUser(int user) const;

    std::vector<std::uint8_t> m_image = std::vector<std::uint8_t>(kImageBytes, 0);
    std::vector<std::uint8_t> m_log = std::vector<std::uint8_t>(kLogBytes, 0);
    std::array<std::uint8_t, kZones> m_zones{};
    std::uint8_t m_armed = 0;
    int m_nLogIndex = 0;
    int m_nLogCount = 0;
    std::string m_securityCode;
    std::uint8_t m_key = 0x86;
    bool m_bCut = false;
    bool m_bBusy = false;
    bool m_bSecured = false;
    Session m_session = Session::kReady;
    std::chrono::steady_clock::time_point m_closedAt;
    int m_nSessions = 0;
    std::string m_pending;
    std::vector<std::string> m_lines;
    DeviceWire m_wire;
};

}  // namespace qmtest
