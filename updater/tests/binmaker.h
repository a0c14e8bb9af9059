#pragma once
#include <cstdint>
#include <optional>
#include <string>

// An OS image file made by a test: the header, then records as asked, each with its right
// checksum unless another is given.
class BinMaker {
public:
    BinMaker(std::uint32_t imageStart, std::uint32_t imageLength, const std::string& signature = "B000FF\n");

    BinMaker& Record(std::uint32_t address, const std::string& data, std::optional<std::uint32_t> checksum = {});
    // A record whose length field claims more than follows.
    BinMaker& RecordHeader(std::uint32_t address, std::uint32_t length, std::uint32_t checksum);
    BinMaker& End();
    BinMaker& CutBy(std::size_t bytes);
    const std::string& Bytes() const { return m_bytes; }

    static std::uint32_t Checksum(const std::string& data);

private:
    void Word(std::uint32_t value);
    std::string m_bytes;
};
