/*
 * Answers one command line of a simulated disc player and keeps the state that later queries read.
 * In Answer a case returns its own reply when the parameter fits; a break leads to the shared "5"
 * reply at the end, which unknown commands get too. State is stored before the reply is built, so
 * a reply shows the new value.
 */
#include "drivers/arcamdrv/sim/arcamdv29.h"

#include <cstring>

namespace qmtest {

std::string ArcamDv29::Reply(char command, char code, const std::string& data) {
    return std::string("!") + command + code + data + "\r";
}

std::string ArcamDv29::Answer(const std::string& line) {
    if (line.size() != 4 || line[0] != '!') return {};
    const char command = line[1], p1 = line[2], p2 = line[3];
    switch (command) {
        case '*':
            if (p1 != '0' && p1 != '1') break;
            on = p1 == '1';
            return Reply('*', '@', on ? "1" : "0");
        case '@':
            if (p2 == '~' && p1 >= '0' && p1 <= '2') {
                // Pause arrives as "2" but is kept and reported as "3"; play and stop keep their
                // digit.
                playState = p1 == '2' ? '3' : p1;
                return Reply('@', '@', std::string(1, playState));
            }
            return Reply('@', '0', "~");
        case 'D':
            if (p1 >= '0' && p1 <= '4') zoom = p1;
            else if (p1 != 'Q') break;
            return Reply('D', '@', std::string(1, zoom));
        case 'O':
            if (p1 != '0' && p1 != '1') break;
            drawer = p1;
            return Reply('O', '@', std::string(1, drawer));
        case '6':
            if (p1 != '0' && p1 != '1') break;
            notifications = p1 == '1';
            return Reply('6', '@', notifications ? "1" : "0");
        case '7':
            return Reply('7', '@', firmware);
        case 'A':
            if (p1 == 'Q') return Reply('A', '@', speed);
            speed = std::string{p1, p2};
            return Reply('A', 'A', "~");
        default:
            // The test of command keeps a zero byte from matching the string's terminating NUL.
            if (command && std::strchr("JFLMKNEGIP", command)) return Reply(command, '0', "~");
            break;
    }
    return Reply(command, '5', "~");
}

}  // namespace qmtest
