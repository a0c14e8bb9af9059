#pragma once
#include <optional>
#include <string>
#include <string_view>

// A picture that a layout or a device list names (an icon's name, a TV station's name) is a file
// of a picture folder: "MAIN\96PT\SOURCES\TUNER" is MAIN\96PT\SOURCES\TUNER.PNG there. The name is
// reduced to a path of plain parts inside that folder, joined by "\", or to nothing when it would
// leave the folder (a ".." part, a drive, any ':', a root "\" or "/") or holds a control character:
// the caller then leaves that picture out.
std::optional<std::u16string> ReduceIconName(std::u16string_view name);
