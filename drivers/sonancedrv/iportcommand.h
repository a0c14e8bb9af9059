#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One frame of the iPort dock's serial link in memory: built to be sent (kind 'I', code bytes
// 0x38, 0x3C and the command number), or taken from the line. On the line a frame is '*', the
// kind, the big-endian length L (data bytes + 3), the three code bytes, the data and a checksum
// that makes the 8-bit sum of the bytes from the kind on zero.
class CIPortCommand {
public:
    static constexpr std::uint8_t kStart = '*';
    static constexpr std::uint8_t kIPod = 'I';
    static constexpr std::uint8_t kDock = 'M';
    static constexpr std::uint8_t kCode0 = 0x38;
    static constexpr std::uint8_t kCode1 = 0x3C;
    // The frame's bytes around its data: start, kind, two length bytes, three code bytes, checksum.
    static constexpr int kOverhead = 8;
    static constexpr int kMaxLength = 1024;

    // A command to send; with waitFlag its sender waits for the reply.
    explicit CIPortCommand(int command, int waitFlag = 1);
    // A record of the frame at bytes (n bytes, L + 5 of them), valid when it is well formed.
    CIPortCommand(const std::uint8_t* bytes, int n);

    // The data, attached once (a second call is refused with a report).
    void SetData(const std::uint8_t* bytes, int n);
    void SetData(std::uint8_t byte) { SetData(&byte, 1); }
    void SetData(std::uint32_t value);

    // The frame as it goes on the line.
    std::vector<std::uint8_t> Frame() const;
    // Whether the frame is the reply (or, built to be sent, the command) of that number: code bytes
    // 1 and 2 as 0x3C00 plus the number.
    bool IsReply(int number) const { return kind == kIPod && code1 == kCode1 && code2 == number; }
    // A 32-bit big-endian number of the data at offset; none beyond the data.
    std::optional<std::uint32_t> Int(int offset) const;
    // The UTF-8 text of the data from offset to its NUL (or the data's end), as 8-bit text.
    std::string Text(int offset) const;
    int DataLength() const { return static_cast<int>(data.size()); }

    // The 8-bit sum of the bytes from the kind to the checksum is zero with this checksum.
    static std::uint8_t Checksum(const std::uint8_t* fromKind, int n);

    int waitFlag = 1;
    int valid = 0;
    std::uint8_t kind = kIPod;
    std::uint8_t code0 = 0;
    std::uint8_t code1 = 0;
    std::uint8_t code2 = 0;
    std::vector<std::uint8_t> data;

private:
    bool m_bDataSet = false;
};
