#pragma once
#include <map>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A chain of Video Storm units on one RS-232 line (9600 8N1): a unit takes the commands behind
// as many "/F" prefixes as its place in the chain, and its replies carry them back; every command
// and reply ends with CR. A unit answers each command it takes with "OK". "STAT" without prefixes
// makes every unit report (behind its prefixes) its power ("CF3F"/"CF3T"; the CRM84 "C4F"/"C4T"),
// the route of each output (CRM84 "A12D", CRM88 "O12O", CMX "C12C"; input 0: none) and each level
// ("G01128", "M" after it while muted), and ends with the first unit's ready line ("C51" from a
// CRM, "CF6" from a CMX). The digital video switch beside the chain takes "H0" routes and "C4F"
// without prefixes.
class VideoStormChain : public WireDevice {
public:
    enum class Model { kCRM84, kCRM88, kCMX, kCMX1616V, kCMX1616A };

    struct Unit {
        Model model = Model::kCMX;
        int outputs = 8;
        std::vector<int> inputs;      // input number on each output, 0 none
        std::vector<char> kinds;      // "C" coax, "O" optical, "A" analog
        std::vector<int> levels;      // 0 to 255
        std::vector<bool> muted;
        bool power = true;
    };

    // Adds the unit at that place (0 first).
    void AddUnit(int place, Model model, int outputs);
    void AddVideoSwitch() { m_bVideoSwitch = true; }

    std::string Receive(const std::string& bytes) override;

    // Device state; under the wire's lock.
    std::map<int, Unit> units;
    int videoInput = 0;           // the video switch's input, 0 none
    bool videoBoosted = false;
    std::vector<std::string> commands;  // every line taken, with its prefixes
    bool silent = false;                // takes commands, answers nothing

private:
    std::string Answer(int place, const std::string& body);
    std::string Command(Unit& unit, const std::string& body);
    std::string Report(int place, const Unit& unit) const;
    std::string Reports() const;

    std::string m_pending;
    bool m_bVideoSwitch = false;
};

}  // namespace qmtest
