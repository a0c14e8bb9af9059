// The Tapko module's lines for the KNX targets: chunks led by their command and length bytes for
// the receive path, LF-separated texts for the value readers.
#include <string>
#include <vector>

#include "fuzz/seeds.h"

namespace {

// The command sent before the chunk (6: none), the chunk's length, the chunk.
std::string Chunk(int command, const std::string& bytes) {
    return std::string{static_cast<char>(command), static_cast<char>(bytes.size())} + bytes;
}

}  // namespace

void WriteKnxSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "knxtapkodrv_lines", "configuration",
              Chunk(0, "gui\n\r") + Chunk(1, "") + Chunk(2, "$01\n\r") + Chunk(3, "$01 $0A $05 \n\r"));
    WriteSeed(root, "knxtapkodrv_lines", "read-write",
              Chunk(4, "tdi (1.1.5 1/2/3 $01) $80\n\rtei (1.1.255 1/2/3 $02) $0C $33\n\r") +
                  Chunk(5, "tdi (1.1.5 1/2/3 $00) $01\n\rtdc\n\r") + Chunk(4, "trn (1.1.255 1/2/3)\n\r"));
    WriteSeed(root, "knxtapkodrv_lines", "errors", Chunk(5, "!error $0104  \n\r") + Chunk(2, "!error\n\rok\n\r") + Chunk(6, "xx\n\r"));
    WriteSeed(root, "knxtapkodrv_values", "texts",
              "1/2/3\n31/7/255\n$1A03\n0/8/0\ntdi (1.1.5 1/2/3 $01) $80\ntei (1.1.255 4/0/1 $02) $0C $33\n"
              "!error $0104 \ntrn (1.1.255 1/2/3)\n$01 $0A $05\n$87 $9C\n$FF");
    WriteSeed(root, "knxtapkodrv_components", "thermostat",
              "4 0 8192 68 0 1 8193 68 0 21 8194 199 0 11 2306 39 0 5\n"
              "tdi (1.1.5 4/0/0 $02) $0C $33\ntdi (1.1.5 4/0/0 $02) $7F $FF\ntdi (1.1.5 4/0/2 $01) $03\n"
              "tdi (1.1.5 1/1/2 $01) $80\ntdi (1.1.5 1/2/3 $00) $01\ntdi (1.1.5 9/9/9 $00) $01");
    WriteSeed(root, "knxtapkodrv_components", "too-many", "1025 0 8192 68 0\ntdi (1.1.5 4/0/0 $02) $0C");
}
