/*
 * Converts between controller messages and ComfortZone II bus bytes. Outgoing, Build lays header,
 * row address, block bytes and CRC into a new array. Incoming, ScanFrameStart drops bytes until a
 * plausible header leads the buffer, FrameEndIndex tells from its L whether the frame is whole,
 * and Parse checks length and CRC before it asks for the row's block. FrameEndIndex does not test
 * the header itself, so it needs the scan first.
 */
#include "drivers/carrierdrv/messageczii.h"

#include <cstring>

namespace {

// Offsets of the frame's fields.
enum { kDestination = 0, kDestinationHigh = 1, kSource = 2, kSourceHigh = 3, kLengthByte = 4, kReserved1 = 5, kReserved2 = 6,
       kFunctionByte = 7, kTableHigh = 8, kTableLow = 9, kRowByte = 10, kData = 11 };
// The table, row and data bytes that L counts besides the data.
constexpr int kAddressing = 3;
constexpr int kShortAnswer = 1;
// Three addressing bytes and at most 16 data bytes.
constexpr int kLargestLength = 19;
constexpr int kHighestStation = 9;
constexpr int kHighestTable = 10;
// 8 zones × 7 days; the header test applies this bound to every table.
constexpr int kHighestRow = 56;
constexpr int kScheduleTable = 10;

bool IsFunction(int code) {
    return code == CMessageCZII::kAcknowledge || code == CMessageCZII::kRead || code == CMessageCZII::kWrite || code == CMessageCZII::kReject;
}

// Tests fields, not the CRC, so noise that looks like a header passes here and is left to Parse.
// The caller must hold 9 bytes for L = 1 and 11 otherwise, because b[8] is read for both forms and
// b[10] just for the longer one. With L = 1, b[8] is the data byte, which must then be 0. Frames
// made by Build fail, being addressed to station 1.
bool IsPlausibleHeader(const std::uint8_t* b) {
    const int length = b[kLengthByte];
    if (b[kDestination] != CMessageCZII::kController || b[kDestinationHigh] != 0 || b[kSource] < 1 || b[kSource] > kHighestStation ||
        b[kSourceHigh] != 0 || !(length == kShortAnswer || (length >= kAddressing && length <= kLargestLength)) || b[kReserved1] != 0 ||
        b[kReserved2] > 1 || !IsFunction(b[kFunctionByte]) || b[kTableHigh] != 0)
        return false;
    return length == kShortAnswer || (b[kTableLow] >= 1 && b[kTableLow] <= kHighestTable && b[kRowByte] >= 1 && b[kRowByte] <= kHighestRow);
}

}  // namespace

CMessageCZII::CMessageCZII(int function, CDataBlockCZII* block) : m_nFunction(function), m_pBlock(block ? block : new CDataBlockCZII_Null()) {}

// The block is cloned because each message owns its own.
CMessageCZII::CMessageCZII(const CMessageCZII& other)
    : CDeviceNetworkMsg(other), m_nFunction(other.m_nFunction), m_pBlock(other.m_pBlock->Clone()) {}

std::uint8_t* CMessageCZII::Build(int* count) {
    // For n = 4, L is 7, the total is 17 and the CRC goes to bytes 15 and 16.
    const int n = m_pBlock->Length();
    const int total = n + kData + 2;
    auto* frame = new std::uint8_t[static_cast<std::size_t>(total)];
    const std::uint8_t header[] = {kMaster, 0, kController, 0, static_cast<std::uint8_t>(n + kAddressing), 0, 0,
                                   static_cast<std::uint8_t>(m_nFunction)};
    std::memcpy(frame, header, sizeof header);
    frame[kTableHigh] = static_cast<std::uint8_t>(m_pBlock->Table() >> 8);
    frame[kTableLow] = static_cast<std::uint8_t>(m_pBlock->Table());
    frame[kRowByte] = static_cast<std::uint8_t>(m_pBlock->Row());
    if (n > 0) std::memcpy(frame + kData, m_pBlock->Data(), static_cast<std::size_t>(n));
    // Needs all earlier bytes in place. It is given the whole length and leaves out the two CRC
    // bytes, which are still unset.
    const std::uint16_t crc = CZIICrc16(frame, static_cast<unsigned char>(total));
    frame[kData + n] = static_cast<std::uint8_t>(crc);
    frame[kData + n + 1] = static_cast<std::uint8_t>(crc >> 8);
    *count = total;
    return frame;
}

std::unique_ptr<CMessageCZII> CMessageCZII::Parse(const std::uint8_t* frame, int length) {
    // The order matters: L is read after the length has shown that byte 4 exists.
    if (!frame || length <= kLengthByte || length != frame[kLengthByte] + kFrameOverhead) return nullptr;
    if (CZIICrc16(frame, static_cast<unsigned char>(length)) != (frame[length - 2] | frame[length - 1] << 8)) return nullptr;
    const int function = frame[kFunctionByte];
    const int dataLength = frame[kLengthByte];
    CDataBlockCZII* block = nullptr;
    if (dataLength == kShortAnswer) {
        block = CDataBlockCZII::Create(CDataBlockCZII::kNull, nullptr, 0, 0, 0);
    } else if (dataLength > kShortAnswer + 1) {
        const int table = frame[kTableHigh] << 8 | frame[kTableLow];
        const int row = frame[kRowByte];
        const int n = dataLength - kAddressing;
        if (table == kScheduleTable) {
            // Only rows 1 to 56 are schedules; row 0 would ask for one of no zone.
            const int days = CDataBlockCZII_Schedule::kDays;
            // With seven days, row 10 gives zone 9 / 7 + 1 = 2 and day 9 % 7 + 1 = 3.
            if (row >= 1 && row <= kHighestRow)
                block = CDataBlockCZII::Create(CDataBlockCZII::kSchedule, frame + kData, n, (row - 1) / days + 1, (row - 1) % days + 1);
        } else {
            // Table and row form one key: 1.18 gives 1 × 256 + 18 = 274.
            block = CDataBlockCZII::Create(table << 8 | row, frame + kData, n, 0, 0);
        }
    }
    // Must come before the constructor, which turns a null block into a CDataBlockCZII_Null: an
    // unknown row would then look like a valid message.
    if (!block) return nullptr;
    return std::make_unique<CMessageCZII>(function, block);
}

std::uint16_t CZIICrc16(const std::uint8_t* bytes, unsigned char length) {
    std::uint16_t crc = 0;
    for (int i = 0; i + 2 < length; ++i)
        for (int bit = 0; bit < 8; ++bit) {
            // Each byte enters lowest bit first, as the reflected polynomial requires.
            const bool low = ((crc ^ (bytes[i] >> bit)) & 1) != 0;
            crc = static_cast<std::uint16_t>(low ? (crc >> 1) ^ 0xA001 : crc >> 1);
        }
    return crc;
}

CZIIFrameStart ScanFrameStart(const std::uint8_t* bytes, int count) {
    CZIIFrameStart start;
    while (count - start.drop > kLengthByte) {
        const std::uint8_t* head = bytes + start.drop;
        const int held = count - start.drop;
        // Too few bytes to judge: stop without dropping, so that the same bytes are tried again
        // with more behind them.
        if (held < (head[kLengthByte] == kShortAnswer ? kTableLow : kData)) return start;
        if (IsPlausibleHeader(head)) {
            start.found = true;
            return start;
        }
        // Just one byte, since the true header may begin inside the rejected one.
        ++start.drop;
    }
    return start;
}

int FrameEndIndex(const std::uint8_t* bytes, int count) {
    if (count <= kLengthByte) return -1;
    // In 8 bits, as the master counts; a plausible header's L is at most 19.
    const int total = static_cast<std::uint8_t>(bytes[kLengthByte] + CMessageCZII::kFrameOverhead);
    return count >= total ? total - 1 : -1;
}

const char* FunctionText(int function) {
    switch (function) {
        case CMessageCZII::kAcknowledge: return "Acknw";
        case CMessageCZII::kRead: return "Read ";
        case CMessageCZII::kWrite: return "Write";
        case CMessageCZII::kReject: return "Rjctd";
        default: return "?????";
    }
}
