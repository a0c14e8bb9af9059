#pragma once
#include <memory>
#include <optional>
#include <string>

#include "drivers/requestdrv/requestcommand.h"

// Where a track of the server's music share lies on the server: the network path of the share
// (two backslashes, the server, a backslash, the share, a backslash, then the path inside it)
// becomes "/MP3" and the path inside it, with slashes. None for any other path.
std::optional<std::string> ShareFilePath(const std::string& networkPath);

// The command that plays a file of the server: "M", the path's length in one byte, the path, then
// the zone (none for a zone byte outside 0xF1 to 0xF4). Null when the length does not fit in its
// byte or the command in a record of that capacity.
std::unique_ptr<CRequestCommand> FileCommand(const std::string& serverPath, int zone, int capacity);
