// Simulated device: a B&K CT610 multi-zone controller on its DIP link (RS-232 9600 8N1). Every
// message either way is "(" address "," command "," body ";" [checksum] ")" in plain ASCII: "G"
// gets, "S" sets, and the unit answers "R" replies (the items asked for or set, "=" values in
// hex, texts in double quotes) and sends "U" updates of its own (front-panel keys, "BKC-DIP
// ACTIVE" after a restart). A checksum, when the unit adds one, is the hex sum of the bytes after
// "(" through ";". A ")" inside a quoted text does not end a message (the keypad messages carry
// one inside). Zones have numbers, titles, group letters, power, volume (0..40), mute, audio and
// video inputs, bass, treble (0..12) and loudness; the unit keeps its firmware text, echo and
// feedback settings and the keypad device numbers of its 12 input codes.
#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/bkdrv/sim/dipframes.h"
#include "tests/support/devicewire.h"

namespace qmtest {

class Ct610Simulator : public WireDevice {
public:
    struct Zone {
        std::string title;
        std::string groups;  // "A.C." style
        int power = 0;
        int volume = 0;
        int mute = 0;
        int audioIn = 3;
        int videoIn = 1;
        int bass = 6;
        int treble = 6;
        int loudness = 0;
    };
    using Checksum = dip::Checksum;

    Ct610Simulator();
    ~Ct610Simulator() override;
    Ct610Simulator(const Ct610Simulator&) = delete;
    Ct610Simulator& operator=(const Ct610Simulator&) = delete;

    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }

    void SetZone(int number, const Zone& zone);
    Zone ZoneState(int number) const;
    void SetFirmware(const std::string& text);
    void SetKeypadDevice(int inputCode, int device);
    void SetChecksum(Checksum mode);
    void SetSilent(bool silent);

    // What the unit puts on the line of its own: a front-panel key, a restart, any bytes.
    void FrontPanel(int zone, int event);
    void Restart();
    void SendRaw(const std::string& bytes);
    // A reply as the unit frames it, with or without its checksum.
    static std::string Frame(const std::string& address, const std::string& command, const std::string& body,
                             Checksum mode) {
        return dip::Frame(address, command, body, mode);
    }

    // Every message taken, whole.
    std::vector<std::string> Messages() const;
    std::size_t Count(const std::string& message) const;
    bool WaitFor(const std::string& message, int realMs = DeviceWire::kWaitMs);

    std::string Receive(const std::string& bytes) override;

private:
    std::string Handle(const std::string& message);
    std::string Get(const std::string& group, const std::vector<std::string>& items);
    std::string Set(const std::string& group, const std::vector<std::string>& items);
    std::string ZoneValue(int number, int item) const;
    std::string Reply(const std::string& body) const;

    mutable std::mutex m_mutex;
    std::map<int, Zone> m_zones;
    std::string m_firmware = "3.00";
    int m_keypadDevices[12] = {};
    int m_echo = 1;
    int m_feedback = 0;
    Checksum m_checksum = Checksum::kNone;
    bool m_bSilent = false;
    dip::MessageCutter m_cutter;
    std::vector<std::string> m_messages;
    DeviceWire m_wire;  // last: its thread starts once the device is whole
};

}  // namespace qmtest
