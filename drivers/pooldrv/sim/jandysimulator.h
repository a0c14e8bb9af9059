#pragma once
#include <map>
#include <mutex>
#include <string>

#include "tests/support/devicewire.h"

namespace qmtest {

// A Jandy AquaLink RS controller behind its serial adapter, on a pseudo-terminal at 9600 baud,
// 8N1. The computer sends command lines "#<command>\r"; the adapter answers each with one line
// "!00 <keyword> = <value>\r\n" (temperatures and set points end with the unit letter, "78F"), or
// an error "?<number> <text>\r\n". Until "ECHO=OFF" it echoes every command line first; with
// "COSMSGS=ON" it reports every change of the equipment's own (its keys, sensors) as a "!" line
// nobody asked for.
//   "RST"                  starts again: echo on, status messages off; "!00 RST = OK"
//   "ECHO=OFF", "COSMSGS=ON" and "=OFF"
//   "MODEL?" "!00 MODEL = 6520 REV T.0", "OPTIONS?" "!00 OPTIONS = 5" (bit 0 cleaner, bit 1
//   two-speed pump, bit 2 waterfall)
//   "POOLTMP?", "SPATMP?", "AIRTMP?", "SOLTMP?" (with solar), "POOLSP?", "SPASP?" (with a spa),
//   "POOLSP2?" (without one), and "POOLSP=86" and the like, answered with the new value
//   "POOLHT?", "SPAHT?", "SOLHT?" (error 2 without solar) "= ON" or "= OFF", and "POOLHT=ON" ...
//   circuits "PUMP", "SPA", "AUX1"-"AUX15", "AUXX", "CLEANR", "PUMPLO", "WFALL": "AUX3?" "= 1",
//   "= 0" or a dimmer's "= 50%"; "AUX3=1", "=0", or a level 25-100
//   "LEDS ?" "!00 LEDS = k1 k2 k3 k4 k5": k2 bits 4-5 the pump's LED, 2-3 the spa's; k4 bits 6-7
//   the pool heater enabled, 4-5 heating; k5 bits 2-3 the spa heater enabled, 0-1 heating, 6-7
//   solar enabled, 4-5 solar heating (LED values 0 off, 1 on, 2 flashing, 3 slow)
// Any other command is error 1. A command given an error (SetError) answers with it. State is
// read and changed under Lock().
class JandySimulator : public LineDevice {
public:
    static constexpr int kUnknownCommand = 1;
    static constexpr int kNotFitted = 2;

    // The model number it reports, and the auxiliary circuits and spa that model has.
    explicit JandySimulator(int model = 6520, int auxCircuits = 7, bool spa = true);
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }
    // Not under Lock(): bytes from the adapter at once (a status line, noise).
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    // Not under Lock(): the equipment's own change (its keys, its sensors: "AUX1", 1; "POOLTMP",
    // 84), reported when status messages are on; false for a name it does not have.
    bool Change(const std::string& name, int value);

    // Under Lock():
    void SetModel(int model, int auxCircuits, bool spa) {
        m_nModel = model;
        m_nAux = auxCircuits;
        m_bSpa = spa;
    }
    void SetOptions(int options) { m_nOptions = options; }
    void SetSolar(bool solar) { m_bSolar = solar; }
    void SetUnit(char unit) { m_cUnit = unit; }
    // Every further command whose text is command ("POOLTMP?") answers with that error; 0 clears it.
    void SetError(const std::string& command, int error);
    bool Echo() const { return m_bEcho; }
    bool StatusMessages() const { return m_bStatusMessages; }
    // A value by its name: temperatures, set points, circuits (on or off), heaters (1 on).
    int Value(const std::string& name) const;
    int Level(const std::string& circuit) const;
    // The lines it took, without "#" and "\r".
    std::vector<std::string> Commands() const;

    // The line that tells a value, as the adapter sends it.
    std::string Report(const std::string& name) const;

protected:
    std::string Answer(const std::string& line) override;

private:
    std::string Reply(const std::string& command);
    std::string Set(const std::string& name, const std::string& value);
    std::string Leds() const;
    bool Fitted(const std::string& name) const;
    static std::string Error(int error);

    int m_nModel;
    int m_nAux;
    bool m_bSpa;
    int m_nOptions = 0;
    bool m_bSolar = false;
    char m_cUnit = 'F';
    bool m_bEcho = true;
    bool m_bStatusMessages = false;
    std::map<std::string, int> m_values;
    std::map<std::string, int> m_levels;
    std::map<std::string, int> m_errors;
    DeviceWire m_wire;
};

}  // namespace qmtest
