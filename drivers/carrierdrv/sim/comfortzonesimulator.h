#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "drivers/carrierdrv/sim/comfortzoneframe.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// A ComfortZone II master (station 1) on a pseudo-terminal at 9600 baud, 8N1, as the controller
// (station 0x14) meets it on the RS-485 bus. It keeps tables 1 and 10: 1.2 access (byte 1 the zone
// count), 1.7 error (byte 0 the code), 1.9 humidity (byte 0 bit 2 the fan, byte 1 percent), 1.12
// operating (byte 1 mode setting, byte 2 mode in effect, bytes 4 and 5 the heat and cool demand,
// bytes 6 to 9 the override, hold, off and out bits, bit z - 1 for zone z), 1.16 set points
// (cool of zones 1-8, then heat), 1.18 clock (day 1 Sunday to 7, hour, minute, second), 1.24
// temperatures (zones 1-8, then the outdoor one in sixteenths of a degree, signed, high byte
// first), and 10.1 to 10.56 the schedules, row (zone - 1) × 7 + day: start hours, start minutes,
// heat and cool set points of four periods.
//
// A read (0x0B) of a row it keeps is answered 0x06 with the row; a write (0x0C) of a row it keeps,
// of the row's length, is stored and answered with a one-byte 0x06 (of the operating row only the
// mode setting, which takes effect at once, and the zones' flags); anything else is rejected with a one-byte 0x15. Frames with a wrong CRC-16/ARC
// are counted and get no answer. It rejects the next requests, or stays silent, when told. State
// is read and changed under Lock().
class ComfortZoneSimulator : public WireDevice {
public:
    // One frame the master took.
    struct Frame {
        int function = 0;
        int table = 0;
        int row = 0;
        std::vector<std::uint8_t> data;
        // When it came, on the process clock.
        std::uint32_t tick = 0;
        // "read 1.18", "write 1.12 0 2 0 0 0 0 0 0 0 0 0 0 0 0".
        std::string Text() const;
    };

    explicit ComfortZoneSimulator(int zones = 2);
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }
    // Nothing answered at all while off.
    void SetAnswering(bool on) { m_wire.SetAnswering(on); }
    // Not under Lock(): raw bytes from the master's side, at once.
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }

    // Under Lock():
    std::vector<std::uint8_t>& Row(int table, int row) { return m_rows[{table, row}]; }
    void SetZoneCount(int zones) { Row(1, 2)[1] = static_cast<std::uint8_t>(zones); }
    void SetZoneTemperature(int zone, int degrees);
    void SetZoneSetpoints(int zone, int heat, int cool);
    // The override, hold, out and off flags of a zone.
    void SetZoneFlags(int zone, bool override, bool hold, bool out, bool off);
    void SetDemand(bool heat, bool cool);
    void SetMode(int mode);
    void SetOutdoor(int sixteenths);
    void SetHumidity(int percent);
    void SetFan(bool on);
    void SetErrorCode(int code) { Row(1, 7)[0] = static_cast<std::uint8_t>(code); }
    void SetClock(int day, int hour, int minute, int second);
    // The schedule row of a zone and day, 16 bytes.
    void SetSchedule(int zone, int day, const std::vector<std::uint8_t>& bytes) { Row(10, (zone - 1) * 7 + day) = bytes; }
    // The next count requests are rejected, or get no answer.
    void RejectNext(int count) { m_nRejects = count; }
    void IgnoreNext(int count) { m_nIgnores = count; }
    const std::vector<Frame>& Frames() const { return m_frames; }
    std::vector<std::string> FrameTexts() const;
    int BadCrcs() const { return m_nBadCrcs; }

    std::string Receive(const std::string& bytes) override;

private:
    std::string Answer(const Frame& frame);
    void SetZoneBit(int byte, int zone, bool on);

    std::map<std::pair<int, int>, std::vector<std::uint8_t>> m_rows;
    std::vector<Frame> m_frames;
    std::string m_pending;
    int m_nRejects = 0;
    int m_nIgnores = 0;
    int m_nBadCrcs = 0;
    DeviceWire m_wire;
};

}  // namespace qmtest
