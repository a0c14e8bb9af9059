// The stand-alone thermostat network's reply reader: the input's pieces (see ForEachChunk) are
// what the thermostats send. Each reply handed on must start with bit 7 set, be as long as its
// count says, carry its sum and come back the same through the sender's framing; its bytes are
// read as the thermostat's temperatures and modes. The buffer never holds more than its capacity.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "drivers/haidrv/haireplies.h"
#include "drivers/haidrv/haitframe.h"
#include "fuzz/fuzzinput.h"

namespace {

void CheckReply(const std::uint8_t* reply, int size) {
    if (size < 3 || !(reply[0] & 0x80) || size != (reply[1] >> 4) + 3) std::abort();
    const std::vector<std::uint8_t> data(reply + 2, reply + size - 1);
    std::vector<std::uint8_t> again = HAITFrame(reply[0] & 0x7F, reply[1] & 0x0F, data);
    again[0] |= 0x80;
    again.back() = static_cast<std::uint8_t>(again.back() + 0x80);
    if (again != std::vector<std::uint8_t>(reply, reply + size)) std::abort();
    for (std::uint8_t byte : data) {
        if (HAIRawToFahrenheit(byte) < -40 || HAIRawToFahrenheit(byte) > 200) std::abort();
        if (const int state = HAIThermostatState(byte, true); state < 0 || state > 4) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CHAITFrameReader reader(CheckReply, [](const char*, bool) {});
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        reader.Receive(piece, static_cast<int>(n));
        if (reader.Size() > CHAITFrameReader::kCapacity) std::abort();
    });
    return 0;
}
