#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The players' MP3 decoder is programmed over I2C with command texts: one write per register,
// chosen by its index (0-26) in the decoder's address table, then turned into the bytes the
// player's I2C engine takes. The SliMP3 sends them in "2" packets behind an 18-byte header
// (encoder A); the later players send them bare (encoder B).
namespace DecoderRegisters {

inline constexpr int kHeaderLength = 18;
inline constexpr int kRegisters = 27;

// The "2" packet's header: "2" followed by 17 spaces.
std::string PacketHeader();
// Appends the write of the register with its value text (hexadecimal digits); a value of the
// wrong length for the register, or an index outside the table, is reported and appends nothing.
bool AppendWrite(std::string& text, int index, const std::string& value);
// The I2C bytes of a command text: encoder A keeps the first 18 characters (the packet header) as
// they are and encodes the rest; encoder B encodes all of it.
std::vector<std::uint8_t> EncodeA(const std::string& text);
std::vector<std::uint8_t> EncodeB(const std::string& text);

// The whole "2" packets (header and encoded writes) of the decoder's start-up and of a volume
// level 0-100 (0 when muted).
std::vector<std::uint8_t> InitialisationSequence();
std::vector<std::uint8_t> VolumeSequence(int level, int mute);
// The later players' volume writes, encoder B, without header.
std::vector<std::uint8_t> AlternativeVolumeSequence(int level, int mute);
// The value text of the volume sequence: level v (0-99) as v x 524,288 / 99.
std::string VolumeValue(int level, int mute);

}  // namespace DecoderRegisters
