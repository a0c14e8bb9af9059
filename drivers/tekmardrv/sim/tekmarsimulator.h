#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A Tekmar thermostat network's gateway on a pseudo-terminal at 9600 baud, 8N1, as the computer
// meets it. Frames both ways: CA, data length + 5, 06, the message type (0 Update, 1 Request,
// 2 Report, 3 ResponseUpdate, 4 ResponseRequest), the method number (4 bytes, little-endian), the
// data, the 8-bit sum of the bytes from the length on, 35; a CA, 35 or 2F between start and end
// byte goes with a 2F before it. Frames with a wrong sum are ignored.
//
// Its thermostats are known by address. A Request of a thermostat's attributes (287), mode (295),
// demand (303), room temperature (311), heat, cool or slab set point (319, 327, 335) or device
// type (407) is answered with a Report of it; of the outdoor temperature (279) with a Report; of
// the network error (263) with a ResponseRequest of the last error code. The inventory Request
// (359) is answered with one ResponseRequest per thermostat, address by address, and one of
// address 0 at the end. An Update of a mode, a set point or the setback flag (367) is applied and
// answered with a ResponseUpdate of the same block. A thermostat told to be silent, an unknown
// address and other methods get no answer. Temperatures are in tenths of a degree plus 850, set
// points in half degrees Celsius (255: none). State is read and changed under Lock().
class TekmarSimulator : public WireDevice {
public:
    enum Method {
        kNetworkError = 263, kOutdoorTemperature = 279, kDeviceAttributes = 287, kModeSetting = 295, kActiveDemand = 303,
        kCurrentTemperature = 311, kHeatSetpoint = 319, kCoolSetpoint = 327, kSlabSetpoint = 335, kDeviceInventory = 359,
        kSetbackEnable = 367, kDeviceType = 407
    };
    enum Attribute { kHeat = 0x01, kCool = 0x02, kSlab = 0x04, kFan = 0x08 };
    static constexpr int kNone = 255;

    struct Thermostat {
        int attributes = kHeat | kCool;
        std::uint32_t deviceType = 100101;
        int mode = 1;  // 0 off, 1 heat, 2 auto, 3 cool, 4 vent
        int demand = 0;  // 0 idle, 1 heating, 3 cooling
        int roomTemp = 1530;  // 68 °F
        int heatSetpoint = 40;  // 20 °C
        int coolSetpoint = 50;  // 25 °C
        int slabSetpoint = kNone;
        bool silent = false;
    };
    // One frame the gateway took.
    struct Frame {
        int type = 0;
        int method = 0;
        std::vector<std::uint8_t> data;
        // "update heat 5 7 43", "request inventory 0": the type, the method, the address or
        // value, and the block's other values.
        std::string Text() const;
    };

    TekmarSimulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }
    // Nothing answered at all while off.
    void SetAnswering(bool on) { m_wire.SetAnswering(on); }
    // Not under Lock(): raw bytes from the gateway's side, at once.
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }

    // Under Lock():
    Thermostat& AddThermostat(int address);
    Thermostat* ThermostatAt(int address);
    const std::vector<Frame>& Frames() const { return m_frames; }
    std::vector<std::string> FrameTexts() const;
    void SetOutdoor(int raw) { m_nOutdoor = raw; }
    // The code the network-error query answers.
    void SetErrorCode(int code) { m_nErrorCode = code; }
    // The next answer with these bytes before its start byte; the next count answers with a wrong sum.
    void SetNoise(const std::string& bytes) { m_noise = bytes; }
    void SetWrongSums(int count) { m_nWrongSums = count; }
    // Frames of the gateway's own, summed (the sum off by sumOffset) and stuffed.
    static std::string Encode(int type, int method, const std::vector<std::uint8_t>& data, int sumOffset = 0);

    std::string Receive(const std::string& bytes) override;

private:
    std::string Answer(const Frame& frame);
    std::string Reply(int type, int method, const std::vector<std::uint8_t>& data);
    std::string ThermostatReport(int method, int address, const Thermostat& thermostat);
    std::string ApplyUpdate(const Frame& frame);

    std::map<int, Thermostat> m_thermostats;
    std::vector<Frame> m_frames;
    std::string m_pending;
    int m_nOutdoor = 1000;
    int m_nErrorCode = 0;
    std::string m_noise;
    int m_nWrongSums = 0;
    DeviceWire m_wire;
};

}  // namespace qmtest
