#pragma once
#include <string>

// One line of the AV8: a command or poll as it is sent (its CR included), or a line received.
struct CArcamCommand {
    std::string text;
    int key = -1;  // a volume line carries its zone index
    int hold = 0;  // ms after sending it during which nothing else is sent
    bool poll = false;
};
