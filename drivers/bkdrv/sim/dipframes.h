// The DIP message text as the B&K units write and read it, for the simulators.
#pragma once
#include <string>
#include <vector>

namespace qmtest::dip {

enum class Checksum { kNone, kRight, kWrong };

std::vector<std::string> Split(const std::string& text, char by);
int Hex(const std::string& text);
std::string Hex2(int value);
std::string Quoted(const std::string& text);
// "(" address "," command "," body ";" [checksum] ")"; a wrong checksum is one off the sum.
std::string Frame(const std::string& address, const std::string& command, const std::string& body, Checksum mode);

// Cuts the controller's bytes into whole messages; a ")" inside a quoted text does not end one.
class MessageCutter {
public:
    std::vector<std::string> Take(const std::string& bytes);

private:
    std::string m_partial;
    bool m_bInQuote = false;
};

// A message's command letter, group and items: "(0,G,Z01,24;)" gives "G", "Z01" and {"24"}.
struct Parsed {
    bool ok = false;
    std::string command;
    std::string group;
    std::vector<std::string> items;
};
Parsed Parse(const std::string& message);

}  // namespace qmtest::dip
