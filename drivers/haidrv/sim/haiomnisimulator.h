#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// An HAI Omni controller as the computer meets it on its RS-232 line (9600 baud, 8N1). Frames
// both ways are 0x5A, the length L (type and data), the type, the data and the CRC-16/ARC of the
// length, type and data, low byte first. Answered: logout (33) with 5, or 6 on demand; login (32)
// with 5 when its four digit bytes are the code, else 6; system information (17) with 18 and the
// model code; commands (15) with 5. A frame with a bad CRC is ignored. On demand it stays silent,
// answers with a wrong type or spoils its next answer's CRC.
class HAIOmniSimulator : public WireDevice {
public:
    struct Command {
        int command, parameter1, parameter2;
    };

    std::string Receive(const std::string& bytes) override;

    // A frame as the controller sends it.
    static std::string Frame(int type, const std::vector<std::uint8_t>& data);

    // Under the wire's lock when on one.
    std::string code = "7062";
    int modelCode = 16;
    bool silent = false;
    bool refuseLogout = false;
    // Answers every request with this type instead (0: the right one).
    int wrongType = 0;
    bool spoilNextCrc = false;
    bool loggedIn = false;
    // What it took: every frame's type, each login's digit bytes, each command.
    std::vector<int> types;
    std::vector<std::vector<std::uint8_t>> logins;
    std::vector<Command> commands;

private:
    std::string Answer(const std::vector<std::uint8_t>& frame);

    std::string m_pending;
};

}  // namespace qmtest
