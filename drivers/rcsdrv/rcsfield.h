#pragma once
#include <optional>
#include <string>
#include <string_view>

// A field of an RCS status line ("A=0 O=12 T=71 SP=70 M=H"): the key ("T=") counts only at the
// start of the line or right after a blank or a comma, so "T=" is not found inside "OT="; its
// value runs to the next blank, comma or the end. A value over 15 characters counts as absent.
std::optional<std::string> RCSField(std::string_view line, std::string_view key);
// A field's number as the thermostat writes it ("71", "-5"); text that is no number reads 0,
// and a number beyond an int is held at the int's limit.
int RCSNumber(const std::string& value);
