#pragma once
#include <string>

// One line queued for the RCS network: its text with the closing CR, the thermostat it is for,
// whether the interface waits for that thermostat's reply before the next line, and how long the
// line must stay quiet after it (ms).
struct CRCSCommand {
    std::string text;
    int address = 0;
    int expectsReply = 0;
    int pause = 0;
};
