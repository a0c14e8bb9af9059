#pragma once
#include <cstdint>

#include "common/qmstring.h"

struct TesselBuild;

// The panel program as the controller serves it.
inline constexpr std::int16_t kMsgBrevantVersion = 8128;  // reply 8129: the version text
inline constexpr std::int16_t kMsgGetBrevant = 8130;
inline constexpr int kBrevantRequestProtocol = 369;

// The controller's version of the panel program; 0 when the link is down or no text came.
int QueryBrevantVersion(const TesselBuild& build, CQMString& text);
// Fetches the panel program into its place; 1 on success. The file in place stays until a whole
// program has arrived.
int DownloadBrevant(const TesselBuild& build);
