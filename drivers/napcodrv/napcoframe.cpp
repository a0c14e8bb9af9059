/*
 * Turns a CNapcoFrame into the line's scrambled bytes and recognises what stands at the front of
 * received bytes. Encode and ScanNapcoFrame step through the same CNapcoKey sequence and the same
 * running sum, so a change to the order in one must be made in the other. The scan keeps no state:
 * the caller drops the consumed bytes and calls again.
 */
#include "drivers/napcodrv/napcoframe.h"

std::vector<std::uint8_t> CNapcoFrame::Encode(std::uint8_t key) const {
    std::vector<std::uint8_t> out{key};
    // K 0x86 gives the keys BB, 41, C7 and so on, wrapping at 256, so the bytes must be put in
    // line order.
    CNapcoKey scrambler(key);
    std::uint8_t sum = static_cast<std::uint8_t>(key + 1);
    auto put = [&](std::uint8_t plain) {
        sum = static_cast<std::uint8_t>(sum + plain);
        out.push_back(plain ^ scrambler.Next());
    };
    put(cmd);
    put(n);
    for (std::uint8_t parameter : p) put(parameter);
    for (std::uint8_t byte : data) put(byte);
    out.push_back(sum ^ scrambler.Next());
    return out;
}

CNapcoScan ScanNapcoFrame(const std::uint8_t* bytes, int n) {
    CNapcoScan scan;
    // Tested before the frame minimum because six bytes complete a status message while a frame
    // needs eight.
    if (n >= CNapcoScan::kStatusBytes && bytes[0] == 0x01 && bytes[1] == 0x06) {
        scan.result = CNapcoScan::kStatusMessage;
        for (int i = 0; i < CNapcoScan::kStatusBytes; ++i) scan.status[static_cast<std::size_t>(i)] = bytes[i];
        scan.consumed = CNapcoScan::kStatusBytes;
        return scan;
    }
    if (n < CNapcoFrame::kOverhead) return scan;
    const std::uint8_t key = bytes[0];
    CNapcoKey scrambler(key);
    std::uint8_t header[6];
    std::uint8_t sum = static_cast<std::uint8_t>(key + 1);
    for (int i = 0; i < 6; ++i) {
        header[i] = bytes[1 + i] ^ scrambler.Next();
        sum = static_cast<std::uint8_t>(sum + header[i]);
    }
    const int length = header[1];
    // Judged from the header alone, so a corrupt length is dropped at once instead of waiting for
    // data that may not come.
    if (length > CNapcoFrame::kMaxData) {
        scan.result = CNapcoScan::kBadLength;
        scan.consumed = 1;
        return scan;
    }
    if (n < length + CNapcoFrame::kOverhead) {
        scan.result = CNapcoScan::kPartial;
        return scan;
    }
    CNapcoFrame& frame = scan.frame;
    frame.data.resize(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        frame.data[static_cast<std::size_t>(i)] = bytes[7 + i] ^ scrambler.Next();
        sum = static_cast<std::uint8_t>(sum + frame.data[static_cast<std::size_t>(i)]);
    }
    if ((bytes[7 + length] ^ scrambler.Next()) != sum) {
        scan.result = CNapcoScan::kBadChecksum;
        scan.consumed = 1;
        return scan;
    }
    frame.cmd = header[0];
    frame.n = header[1];
    for (std::size_t i = 0; i < 4; ++i) frame.p[i] = header[2 + i];
    scan.result = CNapcoScan::kFrame;
    scan.consumed = length + CNapcoFrame::kOverhead;
    return scan;
}
