// Frames of the INSTEON PowerLinc V2, each chunk led by its length.
#include <cstdint>
#include <string>

#include "fuzz/seeds.h"

namespace {

// Builds INSTEON seeds from chunks, each made of a length byte and its data, so one seed can hold
// several reads. Message lays out one received message and Chunk wraps it, alone or with more
// bytes behind. The length is cast to one byte, so a chunk must stay within 255 bytes.
std::string Chunk(const std::string& bytes) { return static_cast<char>(bytes.size()) + bytes; }

// Gives 12 bytes when both addresses have three: 3 of header, 3 and 3 of address, the flags and
// two commands.
std::string Message(const std::string& from, const std::string& to, std::uint8_t flags, std::uint8_t command1,
                    std::uint8_t command2) {
    return std::string("\x02\x4F\x04", 3) + from + to + static_cast<char>(flags) + static_cast<char>(command1) +
           static_cast<char>(command2);
}

const std::string kHall("\x1A\x2B\x3C", 3);
const std::string kOwn("\x0A\x0B\x0C", 3);

}  // namespace

void WriteInsteonSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "x10drv_insteon", "messages",
              Chunk(std::string("\x02\x42\x02\x01\x00\x03\x0A\x0B\x0C\xFF\xE4\x06", 12)) +
                  Chunk(Message(kHall, kOwn, 0x0F, 0x11, 0x7F)) + Chunk(Message(kHall, kOwn, 0x0F, 0x18, 0x00)) +
                  Chunk(Message(kHall, kOwn, 0x2F, 0x19, 0x40)) +
                  Chunk(Message(std::string("\x00\x00\x02", 3), std::string("\x00\x00\x02", 3), 0xCF, 0x11, 0xFF)));
    // Byte strings with a zero inside need their length spelled out, or the string would end at
    // that zero.
    WriteSeed(root, "x10drv_insteon", "discovery",
              Chunk(Message(std::string("\x22\x33\x44", 3), std::string("\x01\x04\x30", 3), 0x8F, 0x01, 0x00)) +
                  Chunk(Message(std::string("\x55\x66\x77", 3), std::string("\x09\x99\x30", 3), 0x8F, 0x01, 0x00)));
    // The second chunk is 26 bytes long, a 12-byte message with 14 more behind it.
    WriteSeed(root, "x10drv_insteon", "mixed",
              Chunk(std::string("\x15\x15\x15\x02\x4A\x00\x66\x02\x4A\x01\x62", 11)) +
                  Chunk(Message(kHall, kOwn, 0x1F, 0x2E, 0x00) + std::string(14, '\x01')) +
                  Chunk(std::string("\x02\x43\x41\x42\x03\x02\x45\x04\x02\x41\x02\xAA\xBB\x02", 14)));
}
