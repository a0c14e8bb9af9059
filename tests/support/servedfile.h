#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/support/fakecontroller.h"

namespace qmtest {

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

// The request is answered with the file in chunks, as the controller sends programs
// (8301: total, chunk size, bytes).
void ServeChunkedFile(FakeController& controller, std::int16_t requestId, std::vector<std::uint8_t> bytes);

}  // namespace qmtest
