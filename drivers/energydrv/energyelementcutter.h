#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The receive buffer of an energy monitor: it gathers the reply bytes and cuts out one XML element
// a chunk, the first that begins with a known start tag and whose end tag has arrived.
class CEnergyElementCutter {
public:
    static constexpr int kSize = 29000;

    struct Cut {
        // Bytes dropped so that the chunk fitted: those held before it, and the head of a chunk
        // larger than the buffer.
        int nDropped = 0;
        std::optional<std::string> element;
    };

    // Appends the chunk; then the first of the start tags (in their order) found in the buffer
    // becomes the current tag and the bytes before it go; when its end tag ("</" in place of "<")
    // follows, the element through the end tag is cut out. A chunk that would fill the buffer
    // drops the bytes held before it (a reply no tag matched must not stop the link); a chunk
    // larger than the buffer keeps only its tail.
    Cut Take(const std::uint8_t* bytes, int n, const std::vector<std::string>& startTags);
    void Clear();
    int Fill() const { return static_cast<int>(m_buffer.size()); }
    const std::string& CurrentTag() const { return m_tag; }

private:
    std::string m_buffer;
    std::string m_tag;
};
