#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The pieces a fuzz input is cut into where a parser takes its bytes as they arrive: each piece
// is led by one byte giving its length (0 to 255), so the fuzzer chooses where the stream breaks.
// A last piece shorter than its length byte says is taken as it is.
template <typename Take>
void ForEachChunk(const std::uint8_t* data, std::size_t size, Take take) {
    std::size_t at = 0;
    while (at < size) {
        std::size_t length = data[at++];
        if (length > size - at) length = size - at;
        take(data + at, length);
        at += length;
    }
}

// The inverse, for the seeds: pieces of at most step bytes, each led by its length.
inline std::string Chunked(const std::string& stream, std::size_t step) {
    std::string out;
    for (std::size_t at = 0; at < stream.size(); at += step) {
        const std::string piece = stream.substr(at, step);
        out.push_back(static_cast<char>(piece.size()));
        out += piece;
    }
    return out;
}
