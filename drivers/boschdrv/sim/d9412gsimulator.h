#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A D9412G panel on a pseudo-terminal at 9600 baud, 8N1, as the computer meets it. Frames either
// way: code, length (the bytes after it, checksum included), data, checksum (255 minus the 8-bit
// sum of all before it). The panel has areas 1-8 (state 0 while not in use; 4 disarmed, 1 Master,
// 9 Master Instant, 3 Perimeter, 2 Perimeter Instant, 5-8 the same with an entry or exit delay),
// points 1-248 (each in one area, its configuration 0-2 in use or 3 not, its 16-character text,
// faulted, bypassed), a 16-bit fault word, burglary and fire alarms per area and its user codes.
// Requests answered:
//   75 05 1D ...   the combined status, reply 20
//   75 01 09       the reset: the point configuration, reply 16
//   75 04 P        point P's text, reply 13
//   76 11 P, 12 P  bypass or unbypass point P: 250, or 252 with an error number
//   77 F A         automatic arming function F (2-5) of area A: 250 or 252
//   78 10 I keys   keys on area index I's keypad: the arm key 10, the arming function's digits and
//                  a user code, then enter 14; a user code and 14 disarms; a user code and 12
//                  silences the alarm; 250, or 252 for a code that is not a user's or an area that
//                  is not ready to arm
// A frame with a wrong checksum is ignored. On demand it stays silent, splits its next reply over
// two writes or spoils its checksum. State is read and changed under Lock().
class D9412GSimulator : public WireDevice {
public:
    struct Area {
        int state = 0;
        bool burglary = false;
        bool fire = false;
    };
    struct Point {
        int configuration = 3;  // 3: not in use
        int area = 1;
        std::string text;
        bool faulted = false;
        bool bypassed = false;
    };
    static constexpr int kDisarmed = 4;
    // The refusals' error numbers.
    static constexpr int kBadRequest = 1;
    static constexpr int kNoSuchPoint = 2;
    static constexpr int kBadCode = 4;
    static constexpr int kNotReady = 5;

    D9412GSimulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }
    // Not under Lock(): bytes from the panel's side, at once.
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    void SetAnswering(bool on) { m_wire.SetAnswering(on); }
    // Not under Lock(): a line of the remote control, the panel's own sensors and keypads, each
    // seen by the next status poll:
    //   "fault POINT", "restore POINT"  a point opens or closes (an armed area goes into alarm)
    //   "arm AREA STATE", "disarm AREA" from the keypad
    //   "fire AREA"                     a fire alarm
    //   "trouble HEX"                   the fault word
    //   "split", "badsum"               the next reply in two writes, or with a wrong checksum
    //   "garbage"                       a frame with a wrong checksum, at once
    //   "silent", "answer"              it stops or starts answering
    // False when it is not taken.
    bool Remote(const std::string& line);

    // Under Lock():
    // The demo house's panel: area 1 disarmed, points 1 "FRONT DOOR", 2 "BACK DOOR", 3 "LIVING
    // MOTION", 4 "GARAGE DOOR" and the on-board points 5-8, the user code given.
    void SetUpDemoHouse(const std::string& code);
    Area& AreaAt(int area) { return m_areas[static_cast<std::size_t>(area - 1)]; }
    Point& PointAt(int point) { return m_points[static_cast<std::size_t>(point - 1)]; }
    std::uint16_t& FaultWord() { return m_faultWord; }
    void AddUserCode(const std::string& digits) { m_codes.insert(digits); }
    void SplitNextReply() { m_bSplit = true; }
    void SpoilNextReply() { m_bSpoil = true; }
    // The frames taken, checksum included, as upper-case hex pairs with blanks ("75 03 01 09 7D").
    const std::vector<std::string>& Lines() const { return m_lines; }
    // How many of them begin with the hex text.
    int Count(const std::string& prefix) const;
    // A frame from the panel, checksum included.
    static std::string Frame(int code, const std::vector<std::uint8_t>& data);

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

private:
    std::string Answer(const std::vector<std::uint8_t>& frame);
    std::string Request(const std::vector<std::uint8_t>& data);
    std::string Keys(const std::vector<std::uint8_t>& data);
    std::string CombinedStatus() const;
    std::string PointConfiguration() const;
    bool Ready(int area) const;
    std::string Out(std::string reply);

    std::array<Area, 8> m_areas;
    std::array<Point, 248> m_points;
    std::uint16_t m_faultWord = 0;
    std::set<std::string> m_codes;
    std::vector<std::string> m_lines;
    std::string m_pending;
    std::string m_due;
    bool m_bSplit = false;
    bool m_bSpoil = false;
    DeviceWire m_wire;
};

}  // namespace qmtest
