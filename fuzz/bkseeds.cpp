// Messages of the B&K CT610 (the first byte of each input picks the chunk size) and CK1.2 page
// files.
#include <string>

#include "fuzz/seeds.h"

namespace {

// Writes four message streams for one target and a binary page file for another. The streams are
// plain text after their first byte, while the page file is put together from Marker blocks and
// null-terminated names. Marker pads its bytes with zeros up to the span, and would cut them if
// the span were smaller.
std::string Marker(std::initializer_list<int> bytes, std::size_t span) {
    std::string text;
    for (int byte : bytes) text += static_cast<char>(byte);
    text.resize(span, '\0');
    return text;
}

}  // namespace

void WriteBKSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "bkdrv_dip", "sync",
              "\x07(0,R,F4,1=\"3.00\";)(0,R,F4,12=\"01 02 03\";)(0,R,Z01,00=\"Kitchen  \";)(0,R,Z01,13=\"A.C.\";)"
              "(0,R,Z02,13=\"B.\";)(FF,R,O,02=01;)(0,R,S,AD=0,AE=3,ED=1,EE=2,F8=5;)");
    // The text 1C4) comes after a message that has already closed, so it stands between two
    // messages.
    WriteSeed(root, "bkdrv_dip", "zones",
              "\x0b(0,R,P01=FF,01=28,02=04,03=00,04=01,05=06,06=0C,07=1;)(0,R,Z01,24=1;)(0,R,Z01,25=1;)"
              "(0,R,P01=FF,08=02,09=67;)1C4)(0,U,F,01=07;)(0,U,S,0=\"BKC-DIP ACTIVE\";)(0,R,P01=FF;)");
    WriteSeed(root, "bkdrv_dip", "receiver",
              "\x09(0,R,R,13=1;)(0,R,R,15=0;)(0,R,P01=FF,01=6F,03=00,04=01,05=02,06=67,4A=18,F3=01,9C=02;)"
              "(0,U,I,01=F1;)(0,U,I,02=24;)(0,U,F,01=0A;)(0,U,F,02=01;)(FF,R,O,04=01,05=03;)");
    // The first two messages differ only in 5C9 and 5CA, so at most one can match a checksum of
    // that text. The third has none.
    WriteSeed(root, "bkdrv_dip", "checksums", "\x05(0,R,P01=FF,01=14;5C9)(0,R,P01=FF,01=14;5CA)(0,R,Z01;)");
    // Names carry an explicit length because a plain literal would end before its null. The first
    // name starts at 8 + 8 + 48 = 64, and the whole file is 183 bytes.
    const std::string pages = Marker({0x11, 0x10, 0x70, 0x00, 20}, 8) + Marker({0x12, 0x00, 0x70, 0x00, 0}, 8) +
                              Marker({0x13, 0x00, 0x40, 0x00, 0x00, 0x00, 1}, 48) + std::string("DVD\0", 4) +
                              Marker({0x11, 0x11, 0x70, 0x00, 0}, 8) + Marker({0x16, 0x00, 0x70}, 12) +
                              std::string("Page 2\0", 7) + Marker({0x13, 0x00, 0x00, 0x00, 0x00, 0x00, 2}, 48) +
                              std::string("Stop\0", 5) + "Version 1.2.3.4.5.6" + std::string(16, '\0');
    WriteSeed(root, "bkdrv_pagefile", "pages", pages);
}
