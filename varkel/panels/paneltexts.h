#pragma once
#include <string>

// The localised text of a key in a section of the string table the controller serves panels
// (strings.qmr of the panel folder), as 8-bit text: the key itself when the table or the entry
// is missing. A translation that asks for other arguments than its key is refused, so the text
// can serve as the key's format.
std::string PanelText(const char* key, const char* section);
