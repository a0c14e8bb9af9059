// Simulated device: an Arcam DV29 disc player on its serial line (19200 8N1). Commands are "!",
// a command character and two parameter characters, then CR. Answers are "!", the command
// character, an answer code and data, CR: "@" with the state for power ("*1~" / "*0~"), play
// state ("@0~" play, "@1~" stop, "@2~" pause), zoom ("D0~"-"D4~" set it, "DQ~" asks for it),
// drawer ("O1~" open, "O0~" close), status notifications ("61~" / "60~"), firmware ("7Q~") and
// play speed ("AQ~"); a change of speed ("A11" and the like) is answered with the code "A" (ask
// me for it); every other command it knows with the code "0" (done), one it does not know with
// the code "5". Delays: none. Garbage: a line of another shape gets no answer; silent spells are
// the wire's (SetAnswering).
#pragma once
#include <string>

#include "tests/support/devicewire.h"

namespace qmtest {

class ArcamDv29 : public LineDevice {
public:
    bool on = false;
    char playState = '1';
    char zoom = '0';
    char drawer = '0';
    bool notifications = false;
    std::string speed = "10";
    std::string firmware = "23";

    // An answer as the player frames it.
    static std::string Reply(char command, char code, const std::string& data);

protected:
    std::string Answer(const std::string& line) override;
};

}  // namespace qmtest
