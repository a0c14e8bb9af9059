/*
 * Starts the cutter's count afresh for a new stream, and picks artist and title out of one
 * metadata block's text.
 */
#include "drivers/netaudiodrv/stream/icymetadatacutter.h"

#include <string_view>

void CIcyMetadataCutter::SetInterval(int interval) {
    m_nInterval = interval > 0 ? interval : 0;
    m_nSinceBlock = 0;
    m_nBlockLeft = 0;
    m_block.clear();
}

std::optional<CIcyStreamTitle> ReadStreamTitle(const std::string& block) {
    constexpr std::string_view kKey = "StreamTitle='";
    const std::size_t start = block.find(kKey);
    if (start == std::string::npos) return std::nullopt;
    const std::size_t from = start + kKey.size();
    // An unclosed value runs to the block's end. From "StreamTitle='A - B';" come the artist "A ",
    // with its space, and the title "B".
    const std::size_t end = block.find("';", from);
    const std::string value = block.substr(from, end == std::string::npos ? std::string::npos : end - from);
    CIcyStreamTitle title;
    title.artist = value.substr(0, value.find('-'));
    if (const std::size_t track = value.find("- "); track != std::string::npos) title.title = value.substr(track + 2);
    return title;
}
