#pragma once
#include <string>
#include <string_view>

// How other programs learn a window's title: a file "window-<class>.title" in the run folder
// holding the owner's process id and, on the next line, the title.
namespace platform {

void WriteWindowRecord(const std::string& className, std::u16string_view title);
void RemoveWindowRecord(const std::string& className);

}  // namespace platform
