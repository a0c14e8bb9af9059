#pragma once
#include <functional>
#include <map>
#include <string>

#include "tests/support/devicewire.h"

namespace qmtest {

// An Aprilaire thermostat network on a pseudo-terminal at 9600 baud, 8N1, as the computer meets
// it: 8870 and 8800 thermostats at one- or two-digit addresses take ASCII lines "SN<address>
// <command>" ended by CR and answer in the same form.
//   "SN?"        every thermostat that answers: its short "SN<address>"
//   "SN3 ID?"    "SN3 ID=MODEL#8800"
//   queries      "T?" "SN3 T=72F" (or C after "SCALE=C"), "SH?" "SH=68F", "SC?" "SC=74F", "OT?"
//                "OT=40F", "M?" "M=HEAT" (OFF, HEAT, COOL, AUTO, EMHT, DEHUM, HUMID), "F?"
//                "F=AUTO" (ON, CIRC), "HVAC?" "HVAC=" with '+' at the output positions (6 fan,
//                9 cooling, 12 heating) and '-' elsewhere, "C1?" "C1=ON" (or the value set),
//                "HUM?" "HUM=45%", "BIHUM?" "BIHUM=45" (an 8800's), "SHUM?" "SHUM=40%", "SDEH?"
//                "SDEH=55%", "DBAND?" "DBAND=3", "R2S1?" "R2S1=68F" (a remote sensor; "R2S1=NA"
//                without one)
//   settings     applied and echoed: "SC=74" gives "SC=74F", "SH=", "SHUM=40" "SHUM=40%",
//                "SDEH=", "M=H" (OFF, H, C, A, E) "M=HEAT", "F=A" (ON, CIRC) "F=AUTO",
//                "SCALE=C", "C1=ON" and the others, "DATE=121726", "TIME=1530"
// Lines for an absent address, and every line to a thermostat made silent, get no answer. State
// is read and changed under Lock().
class AprilaireNetworkSimulator : public LineDevice {
public:
    struct Thermostat {
        int model = 8870;
        bool silent = false;
        bool celsius = false;
        // Temperatures in degrees Fahrenheit, whatever scale the thermostat shows.
        int roomTemp = 72;
        int heatSetpoint = 68;
        int coolSetpoint = 74;
        int outsideTemp = 40;
        std::string mode = "HEAT";
        std::string fan = "AUTO";
        int humidity = 45;
        int humidSetpoint = 40;
        int dehumidSetpoint = 55;
        std::string c1 = "ON";
        // Remote sensors by name ("R2S1"), degrees Fahrenheit.
        std::map<std::string, int> sensors;
        // The settings the computer made that change nothing shown ("DATE" -> "121726").
        std::map<std::string, std::string> settings;
    };

    AprilaireNetworkSimulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    // Not under Lock(): raw bytes from the network's side, at once.
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    // Not under Lock(): a line of the remote control, the thermostats' own keys and sensors
    // ("temp 3 74", "heat 3 66", "cool 3 78", "mode 3 cool", "humidity 3 50", "sensor 3 R2S1 68",
    // "c1 3 OFF", "silent 3", "answer 3"); false when it is not taken.
    bool Remote(const std::string& line);

    // Under Lock():
    Thermostat& Add(int address, int model);
    Thermostat* At(int address);

protected:
    std::string Answer(const std::string& line) override;

private:
    std::string Reply(Thermostat& t, const std::string& command);
    std::string Setting(Thermostat& t, const std::string& key, const std::string& value);

    std::map<int, Thermostat> m_thermostats;
    DeviceWire m_wire;
};

}  // namespace qmtest
