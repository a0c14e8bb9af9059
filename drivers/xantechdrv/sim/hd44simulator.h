#pragma once
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The Xantech HD44C's side of its RS-232 line (9600 8N1): zones of four inputs. Every command
// and query ends with "+". Commands ("!1PR1+" zone 1 on, "!1PR0+" off, "!1SS3+" input 3 on zone
// 1, which also turns it on, "!AO+" every zone off, "!RF+" every zone back as before "!AO+") get
// no reply; queries "?1PR+" and "?1SS+" are answered "?01PR1+" and "?01SS3+". Its keypads change
// zones without reporting it.
class HD44Simulator : public WireDevice {
public:
    static constexpr int kInputs = 4;

    explicit HD44Simulator(int zones = 8);

    std::string Receive(const std::string& bytes) override;

    // A zone's keypad: its power and its input (zones from 1).
    void Keypad(int zone, bool on, int input);

    // Device state; under the wire's lock.
    struct Zone {
        bool on = false;
        int input = 1;
        bool onBeforeAllOff = false;
    };
    std::vector<Zone> zones;
    std::vector<std::string> commands;  // every command and query taken
    bool silent = false;                // takes queries, answers nothing

private:
    std::string Answer(const std::string& command);
    Zone* ZoneAt(int number);

    std::string m_pending;
};

}  // namespace qmtest
