/*
 * Reads zone types, areas and user codes out of a byte image of the controller's setup memory, and
 * stores that image in a cache file and loads it back. A caller gets the model's offsets from
 * HAISetupLayoutOf first and passes them with the image to the readers; HAIFindUser then searches
 * the table that HAISetupUserCodes built. The functions share no state and work on their arguments
 * alone. HAIWriteCache and HAIReadCache must agree on the file's layout, so a change to one needs
 * the same change in the other.
 */
#include "drivers/haidrv/haisetup.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = ".\\haii.cpp";
constexpr int kTooManyAreasLine = 2752;
constexpr int kTooManyCodesLine = 2858;
constexpr int kMaxAreas = 8;
constexpr std::int32_t kCacheMark = 369;

struct ModelLayout {
    int model;
    HAISetupLayout layout;
};
constexpr ModelLayout kLayouts[] = {
    {2, {684, 872, 858, 618, 329, 539}},     {4, {2317, 2755, 2619, 1900, 383, 1755}}, {9, {590, -1, -1, 486, 320, 418}},
    {15, {780, 1006, 986, 622, 329, 525}}, {16, {2572, 3106, 3034, 1917, 383, 1755}},
};

// Offsets outside the image, negative ones included, read as 0, so the callers need no bounds
// check and a short image gives zeros.
std::uint8_t At(const std::vector<std::uint8_t>& setup, long offset) {
    return offset >= 0 && offset < static_cast<long>(setup.size()) ? setup[static_cast<std::size_t>(offset)] : 0;
}

// Least significant byte first, whatever the host's byte order: 369 is 0x171 and goes out as 71 01
// 00 00.
void PutInt(std::vector<std::uint8_t>& out, std::int32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

// Reverses PutInt; the caller must make sure that bytes holds at least at + 4 bytes.
std::int32_t GetInt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<HAISetupLayout> HAISetupLayoutOf(int model) {
    for (const ModelLayout& entry : kLayouts)
        if (entry.model == model) return entry.layout;
    return std::nullopt;
}

int HAISetupAreaCount(const std::vector<std::uint8_t>& setup, const HAISetupLayout& layout) {
    // In the table above only model 9 has -1 here.
    if (layout.areaCount < 0) return 1;
    const int areas = At(setup, layout.areaCount);
    if (areas <= kMaxAreas) return areas;
    AssertWrap(kSource, kTooManyAreasLine);
    return 0;
}

std::uint8_t HAISetupZoneType(const std::vector<std::uint8_t>& setup, const HAISetupLayout& layout, int zone) {
    // Zones count from 1: with model 2, whose table starts at 684, zone 1 reads offset 684 and
    // zone 3 offset 686.
    return At(setup, static_cast<long>(layout.zoneTypes) + zone - 1);
}

std::uint8_t HAISetupZoneAreas(const std::vector<std::uint8_t>& setup, const HAISetupLayout& layout, int zone) {
    return layout.zoneAreas < 0 ? 1 : At(setup, static_cast<long>(layout.zoneAreas) + zone - 1);
}

std::vector<HAIUserCode> HAISetupUserCodes(const std::vector<std::uint8_t>& setup, const HAISetupLayout& layout) {
    std::vector<HAIUserCode> table;
    // lastCode is the start of the last record, not an end, hence the <=. Model 9 goes from 320 to
    // 418 in steps of 14, which makes 8 records; models 4 and 16 have the most, 99, just under the
    // limit.
    for (int at = layout.firstCode; at <= layout.lastCode; at += kHAICodeRecordSize) {
        if (static_cast<int>(table.size()) >= kHAIMaxUserCodes) {
            AssertWrap(kSource, kTooManyCodesLine);
            break;
        }
        // The code is one 16-bit number, high byte first: 0x04 0xD2 is 1234, and the loop takes
        // its digits off from the last, giving 1, 2, 3, 4.
        int number = At(setup, at) << 8 | At(setup, at + 1);
        HAIUserCode entry;
        for (int d = 3; d >= 0; --d) {
            entry.digits[static_cast<std::size_t>(d)] = static_cast<std::uint8_t>(number % 10);
            number /= 10;
        }
        entry.areas = At(setup, at + 3);
        // Records without a code are kept too, because HAIFindUser answers with a position in this
        // table.
        table.push_back(entry);
    }
    return table;
}

int HAIFindUser(const std::vector<HAIUserCode>& table, const std::string& code, int area) {
    if (code.size() != 4 || area < 1 || area > kMaxAreas) return -1;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const HAIUserCode& entry = table[i];
        if (entry.digits == std::array<std::uint8_t, 4>{}) continue;
        bool same = true;
        // A character that is no digit gives a difference outside 0 to 9 and so matches no decoded
        // entry.
        for (std::size_t d = 0; d < 4; ++d) same = same && code[d] - '0' == entry.digits[d];
        // Area 3 tests bit 2, so a mask of 0x05 holds areas 1 and 3. Matching digits without the
        // area do not end the search, as a later entry may have the same code and the area.
        if (same && (entry.areas >> (area - 1) & 1)) return static_cast<int>(i) + 1;
    }
    return -1;
}

bool HAIWriteCache(const std::string& path, int model, const std::vector<std::uint8_t>& setup) {
    std::vector<std::uint8_t> bytes;
    PutInt(bytes, kCacheMark);
    PutInt(bytes, model);
    std::vector<std::uint8_t> kept(setup);
    // Brings the image to the one length HAIReadCache accepts and keeps the offsets blanked below
    // in range.
    kept.resize(kHAISetupSize, 0);
    if (const std::optional<HAISetupLayout> layout = HAISetupLayoutOf(model))
        for (int at = layout->firstCode; at <= layout->lastCode; at += kHAICodeRecordSize) kept[static_cast<std::size_t>(at)] = kept[static_cast<std::size_t>(at) + 1] = 0;
    bytes.insert(bytes.end(), kept.begin(), kept.end());

    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    std::size_t written = 0;
    // A write may take fewer bytes than it was given, so the loop goes on from where it stopped;
    // an error ends it, and the length check below then sees the shortfall.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // A failed close can be the first sign of a failed write, so it counts as one; the old cache
    // then stays as it was.
    const bool closed = ::close(fd) == 0;
    std::error_code error;
    if (written != bytes.size() || !closed) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, path, error);
    return !error;
}

std::optional<HAICache> HAIReadCache(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(8 + static_cast<std::size_t>(kHAISetupSize));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
    HAICache cache;
    // The mark takes bytes 0 to 3, the model 4 to 7 and the setup the rest.
    cache.model = GetInt(bytes, 4);
    cache.setup.assign(bytes.begin() + 8, bytes.end());
    return cache;
}
