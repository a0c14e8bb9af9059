#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Paths that a server or device supplies, reduced before use so that nothing leaves the folder
// they are meant for: the path relative to that folder with its parts joined by "\", or nothing
// for a ".." part, a drive or any ':' (a second drive, a stream name), an absolute form ("\..." or
// "/..."), a control character or a part longer than 255 bytes. Empty and "." parts drop out.
std::optional<std::string> ReduceSuppliedPath(std::string_view path);
// A name of one part that needs no reduction (a file beside others in a folder).
bool IsPlainFileName(std::string_view name);

// The network paths of the shares, "\\host\share\rest", lie below the root folder as
// QM_ROOT/NETWORK/<host>/<share>/<rest>, each part matched without case against what exists.
// The host, the share and the rest are supplied paths: a path that does not reduce, or that is not
// of this form, maps to nothing.
std::optional<std::filesystem::path> MapNetworkPath(std::u16string_view path);
bool NetworkPathExists(std::u16string_view path);
// The names in a network folder, sorted; nothing for a path that maps to no folder.
std::vector<std::u16string> ListNetworkFolder(std::u16string_view path);
