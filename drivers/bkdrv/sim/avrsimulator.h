// Simulated device: a B&K AVR series receiver on its DIP link (RS-232 9600 8N1), in the same
// "(address,command,body;)" messages as the CT610. Two zones (1 the main zone, 2): key codes
// ("S,I,zone=code") power them on (40) and off (80), mute (F1, F2) and select inputs (70 tuner, A0
// V1, 90 V2, 60 TV, B0 DVD, F0 CD, 52 SAT, D0 TAPE); zone parameters ("S,Pzone=FF,item=value")
// set volume (1, 0..111), tuner band (04, 0 AM 1 FM), AM and FM steps (05, 06), bass and treble
// (4A, 52, 0..48), and in zone 1 the audio mode (F3), speakers (F2), EQ (63) and dynamic range
// (9B). Gets answer "R" replies: "R,13".."R,16" power and mute, "Pzone=FF,..." parameters. With
// its echo on, every key code taken is echoed as an "U,I,zone=code" update.
#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/bkdrv/sim/dipframes.h"
#include "tests/support/devicewire.h"

namespace qmtest {

class AvrSimulator : public WireDevice {
public:
    struct Zone {
        int power = 0;
        int mute = 0;
        int volume = 0;
        int input = 4;
        int bass = 36;
        int treble = 36;
    };

    AvrSimulator();
    ~AvrSimulator() override;
    AvrSimulator(const AvrSimulator&) = delete;
    AvrSimulator& operator=(const AvrSimulator&) = delete;

    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }

    Zone ZoneState(int number) const;
    void SetZone(int number, const Zone& zone);
    int Parameter(int item) const;  // zone 1's mode and tuner items
    void SetEcho(bool on);
    // The user at the receiver's front panel: an event for a zone (1 or 2).
    void FrontPanel(int zone, int event);

    std::vector<std::string> Messages() const;
    std::size_t Count(const std::string& message) const;

    std::string Receive(const std::string& bytes) override;

private:
    std::string Handle(const std::string& message);
    std::string KeyCode(int zone, int code);
    std::string Value(int zone, int item) const;

    mutable std::mutex m_mutex;
    std::map<int, Zone> m_zones;
    std::map<int, int> m_parameters;  // zone 1's other items
    bool m_bEcho = false;
    dip::MessageCutter m_cutter;
    std::vector<std::string> m_messages;
    DeviceWire m_wire;  // last: its thread starts once the device is whole
};

}  // namespace qmtest
