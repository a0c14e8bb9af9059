#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A Pentair pool controller (bus address 0x10) on a pseudo-terminal at 9600 baud, 8N1, as the
// other masters of its RS-485 equipment bus meet it. Every frame is FF 00 FF A5, house code,
// destination, source, action, length, the data and the 16-bit sum of the bytes from A5 on.
//
// It broadcasts its status (action 2, 29 bytes, to 0x0F) behind four 0xFF idle bytes every period
// (2 s unless told): hour and minute, the circuit bits in bytes 2-8 (circuit 1 = byte 2 bit 0),
// the mode byte 9, the heating byte 10, the delay byte 12, the pool and spa temperatures 14 and
// 15, the air temperature 18, the sensor-error byte 20 (21 on IntelliTouch), the heat-mode byte
// 22, the sub-model 27 and the model 28.
//
// It answers requests sent to it from its equipment table: 197 clock (5), 200 temperatures (8),
// 202 custom name (10), 203 circuit function (11), 209 program (17), 232 settings (40), 239
// program existence (47), 253 version (252); and for the equipment on its bus: 215 pump status
// (23), 216 and 219 pump configuration (24 with 30 bytes, 27 with 45), 217 chlorinator (25), 19
// pH/ORP controller (147, 42 bytes), 208 heat pump (16), 231 light positions (39: all eight on an
// EasyTouch, otherwise 0 or 1 and six), and the blocks 214 (22), 221 (29), 222 (30), 224 (32),
// 225 (33), 226 (34), 227 (35), 233 (41). Every set command gets the acknowledgement 1 {action}
// and is applied to its state: the pumps' configurations (152, 155), the chlorinator (153), the
// pH/ORP set points (211), the light positions (167) and the blocks (150, 157, 158, 160-163,
// 168, 169). A pump that is present also tells its status itself (7 from 0x60 + pump) after
// each status broadcast. Frames with a wrong sum are counted and get no answer. State is read
// and changed under Lock().
class PentairSimulator : public WireDevice {
public:
    static constexpr std::uint8_t kAddress = 0x10;

    struct Circuit {
        int function = 0;
        int nameCode = 0;
        int level = 100;
    };
    struct Program {
        int circuit = 0;  // with bit 7 a device flag
        int startHour = 0, startMinute = 0, stopHour = 0, stopMinute = 0;
        int days = 0;
    };
    // One frame it took: "134 3 1" (action and data bytes), from which master.
    struct Frame {
        int source = 0;
        int action = 0;
        std::vector<std::uint8_t> data;
        std::string Text() const;
    };

    // Pump configuration byte 0: the kinds.
    static constexpr std::uint8_t kVS = 0x80;
    static constexpr std::uint8_t kVSF = 0x40;
    static constexpr std::uint8_t kVF = 0x06;
    struct Pump {
        std::array<std::uint8_t, 45> config{};  // byte 0 the kind; none when 0
        std::array<std::uint8_t, 15> status{};  // byte 0: 10 running, 4 stopped
    };
    struct Blocks {
        std::array<std::uint8_t, 16> is10{};
        std::array<std::uint8_t, 24> valves{};
        std::array<std::uint8_t, 8> highSpeed{};
        std::array<std::array<std::uint8_t, 10>, 4> remotes{};
        std::array<std::uint8_t, 4> quickTouch{};
        std::array<std::uint8_t, 3> sensors{};
        std::array<std::uint8_t, 2> delays{};
        std::array<std::array<std::uint8_t, 14>, 10> macros{};
    };

    explicit PentairSimulator(int model = 13);
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }
    // Not under Lock(): bytes on the bus at once (noise, another master's frames).
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    // Not under Lock(): one status broadcast at once.
    bool Broadcast();

    // A frame of the bus as any device sends it, with its sum; bad: the sum's low byte is wrong.
    static std::string BusFrame(int houseCode, int destination, int source, int action, const std::vector<std::uint8_t>& data,
                                bool bad = false);
    // Four idle bytes, then the status broadcast, then each present pump's own status.
    std::string StatusBroadcast();
    // A pump's own status frame (7 from 0x60 + pump, to the controller).
    std::string PumpStatusFrame(int pump) const;

    // Under Lock():
    // Silent: it takes every frame but neither answers nor broadcasts.
    void SetSilent(bool silent) { m_bSilent = silent; }
    // 0: no broadcasts of its own (a test sends them with Broadcast()).
    void SetBroadcastPeriod(std::chrono::milliseconds period) { m_period = period; }
    void SetHouseCode(int code) { m_nHouseCode = code; }
    void SetModel(int model, int subModel) {
        m_nModel = model;
        m_nSubModel = subModel;
    }
    void SetClock(int hour, int minute) {
        m_nHour = hour;
        m_nMinute = minute;
    }
    void SetCircuitOn(int circuit, bool on);
    bool CircuitOn(int circuit) const;
    void SetTemperatures(int pool, int spa, int air) {
        m_nPoolTemp = pool;
        m_nSpaTemp = spa;
        m_nAirTemp = air;
    }
    int PoolTemp() const { return m_nPoolTemp; }
    int SpaTemp() const { return m_nSpaTemp; }
    int AirTemp() const { return m_nAirTemp; }
    void SetSetPoints(int pool, int spa, int cool) {
        m_nPoolSP = pool;
        m_nSpaSP = spa;
        m_nCoolSP = cool;
    }
    int PoolSetPoint() const { return m_nPoolSP; }
    int SpaSetPoint() const { return m_nSpaSP; }
    int CoolSetPoint() const { return m_nCoolSP; }
    void SetHeatModes(int byte) { m_nHeatModes = byte; }
    int HeatModes() const { return m_nHeatModes; }
    void SetHeating(int byte) { m_nHeating = byte; }
    void SetMode(int byte) { m_nMode = byte; }
    int Mode() const { return m_nMode; }
    void SetDelays(int byte) { m_nDelays = byte; }
    int Delays() const { return m_nDelays; }
    void SetSensorErrors(int byte) { m_nSensorErrors = byte; }
    void SetVersion(int major, int minor) {
        m_nMajor = major;
        m_nMinor = minor;
    }
    std::map<int, Circuit>& Circuits() { return m_circuits; }
    std::map<int, Program>& Programs() { return m_programs; }
    std::array<std::string, 20>& CustomNames() { return m_customNames; }
    std::array<std::uint8_t, 10>& Settings() { return m_settings; }
    // The equipment (pumps 0-7). A pump of that kind, running, its slots' circuits and values.
    std::array<Pump, 8>& Pumps() { return m_pumps; }
    void SetPump(int pump, std::uint8_t kind, int rpm);
    // Chlorinator block: byte 0 bit 0 enabled, 1 and 0 >> 1 the outputs, 2 bit 0 talking, 3 salt,
    // 4 status bits, 5 super-chlorinate hours with bit 7.
    std::array<std::uint8_t, 22>& Chlorinator() { return m_chlorinator; }
    // pH/ORP block: 1-2 pH, 3-4 ORP, 5-6 and 7-8 their set points (big-endian), 21 and 22 tanks,
    // 23 saturation index, 33, 34, 39 alarms, 35 dosing, 36 options. Present by settings byte 3.
    std::array<std::uint8_t, 42>& Chemistry() { return m_chemistry; }
    void SetPH(int ph);
    int PH() const { return m_chemistry[1] * 256 + m_chemistry[2]; }
    void SetChemistryPresent(bool present) { m_settings[3] = present ? (m_settings[3] | 1) : (m_settings[3] & ~1); }
    // Heat pump reply: byte 3 state (1 heating, 2 cooling), bytes 9-10 the alarm word.
    std::array<std::uint8_t, 13>& HeatPump() { return m_heatPump; }
    // Light positions: circuit, colour × 16 + position × 2, swim delay, 0.
    std::array<std::array<std::uint8_t, 4>, 12>& Lights() { return m_lights; }
    Blocks& EquipmentBlocks() { return m_blocks; }
    const std::vector<Frame>& Frames() const { return m_frames; }
    std::vector<std::string> FrameTexts() const;
    int BadSums() const { return m_nBadSums; }

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

private:
    std::string Answer(const Frame& frame);
    std::string AnswerEquipment(const Frame& frame);
    void ApplyEquipment(const Frame& frame);
    std::vector<std::uint8_t> LightsReply(int half) const;
    std::string Reply(const Frame& to, int action, const std::vector<std::uint8_t>& data) const;
    void Apply(const Frame& frame);
    std::vector<std::uint8_t> Status() const;

    int m_nHouseCode = 1;
    int m_nModel;
    int m_nSubModel = 0;
    int m_nHour = 12, m_nMinute = 0;
    std::array<std::uint8_t, 7> m_circuitBits{};
    int m_nMode = 0, m_nHeating = 0, m_nDelays = 0, m_nSensorErrors = 0, m_nHeatModes = 0;
    int m_nPoolTemp = 78, m_nSpaTemp = 80, m_nAirTemp = 70;
    int m_nPoolSP = 80, m_nSpaSP = 100, m_nCoolSP = 0;
    int m_nMajor = 2, m_nMinor = 70;
    std::map<int, Circuit> m_circuits;
    std::map<int, Program> m_programs;
    std::array<std::string, 20> m_customNames;
    std::array<std::uint8_t, 10> m_settings{};
    std::array<Pump, 8> m_pumps{};
    std::array<std::uint8_t, 22> m_chlorinator{};
    std::array<std::uint8_t, 42> m_chemistry{};
    std::array<std::uint8_t, 13> m_heatPump{};
    std::array<std::array<std::uint8_t, 4>, 12> m_lights{};
    Blocks m_blocks;
    std::vector<Frame> m_frames;
    std::string m_pending;
    int m_nBadSums = 0;
    bool m_bSilent = false;
    std::chrono::milliseconds m_period{2000};
    std::chrono::steady_clock::time_point m_lastBroadcast = std::chrono::steady_clock::now();
    DeviceWire m_wire;
};

}  // namespace qmtest
