// The Leviton interface's reply lines for the Z-Wave target: chunks led by their command and
// length bytes.
#include <string>

#include "fuzz/seeds.h"

namespace {

// The command sent before the chunk (its index), the chunk's length, the chunk.
std::string Chunk(int command, const std::string& bytes) {
    return std::string{static_cast<char>(command), static_cast<char>(bytes.size())} + bytes;
}

}  // namespace

void WriteZWaveSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "zwavedrv_lines", "status",
              Chunk(0, "<N005:064,003,001\r\n<X000\r\n") + Chunk(1, "<X000\r\n<N007L050\r\n") + Chunk(1, "<N010:145,003,000,000,002,007\r\n"));
    WriteSeed(root, "zwavedrv_lines", "configure", Chunk(2, "<E000\r\n<X000\r\n") + Chunk(3, "<E05\r\n") + Chunk(2, "<X001\r\n<E000\r\n"));
    WriteSeed(root, "zwavedrv_lines", "discovery",
              Chunk(5, "<E000\r\n<F007\r\n") + Chunk(4, "<X000\r\n<N010:045,003,001,003\r\n") + Chunk(6, "<F005\r\n<E10\r\n") +
                  Chunk(7, "<E000\r\n$\r\n"));
    WriteSeed(root, "zwavedrv_lines", "noise", Chunk(0, std::string(1, '\0') + "<N999L050\r\n<N005S001,050,000\r\n<") + Chunk(6, "<F000\r"));
}

void WriteZWaveRS232Seeds(const std::filesystem::path& root) {
    // Chunks led by their length alone.
    const auto chunk = [](const std::string& bytes) { return std::string(1, static_cast<char>(bytes.size())) + bytes; };
    WriteSeed(root, "zwavedrv_rs232", "reports",
              chunk("\r\n<N005S001,050,000\r\n<N010:145,") + chunk("003,000,000,001,007\r\n<E000\r\n"));
    WriteSeed(root, "zwavedrv_rs232", "overflow", chunk(std::string(127, 'x')) + chunk("<N005S002,099\r\r\n") + chunk("<N005S\r<N010:\r"));
}
