// A stored file read through the buffered file's typed reads (records, strings, times, rects)
// in the order the input chooses: its first byte tells how many of the next bytes choose the
// reads, the rest is the file.
#include <cstddef>
#include <cstdint>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "common/qmtimespan.h"
#include "fuzz/fuzzroot.h"

namespace {

constexpr int kReads = 14;

void ReadOne(CQMFile& file, int which) {
    std::uint8_t byte, block[300];
    std::uint16_t word;
    std::int16_t shortValue;
    std::int32_t intValue;
    std::uint32_t dword;
    unsigned int uintValue;
    CQMString text;
    CQMTime time;
    CQMTimeSpan span;
    RECT rect;
    CQMMSG record(0, 0);
    switch (which) {
        case 0: file.ReadByte(byte); break;
        case 1: file.ReadWORD(word); break;
        case 2: file.ReadShort(shortValue); break;
        case 3: file.ReadInt(intValue); break;
        case 4: file.ReadDWORD(dword); break;
        case 5: file.ReadUINT(uintValue); break;
        case 6: file.ReadString(text); break;
        case 7: file.ReadTime(time); break;
        case 8: file.ReadTimeSpan(span); break;
        case 9: file.ReadRect(rect); break;
        case 10: file.ReadMSG(record); break;
        case 11: file.Read(block, static_cast<int>(file.GetReadingPosition() & 0xFF)); break;
        case 12: file.ReadBytes(block, static_cast<int>(sizeof block)); break;
        case 13: file.Seek(-3, 1); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t choices = data[0] < size - 1 ? data[0] : size - 1;
    WriteRootFile("stored.dat", data + 1 + choices, size - 1 - choices);
    // A small buffer, so that reads cross its refills.
    CQMFile file(CQMString(u"\\stored.dat"), 64);
    if (!file.Open(CQMFile::kRead)) return 0;
    for (std::size_t i = 0; i < choices; ++i) ReadOne(file, data[1 + i] % kReads);
    file.Checksum();
    return 0;
}
