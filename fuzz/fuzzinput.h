#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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

// The lines of a text protocol as a line cutter hands them on: each line cut at CR (the last may
// lack it) with a NUL in the CR's place, and its length counting that NUL.
template <typename Take>
void ForEachLine(const std::uint8_t* data, std::size_t size, Take take) {
    std::size_t at = 0;
    while (at < size) {
        const void* cr = std::memchr(data + at, '\r', size - at);
        const std::size_t end = cr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(cr) - data) : size;
        std::vector<char> line(data + at, data + end);
        line.push_back('\0');
        take(line.data(), static_cast<int>(line.size()));
        at = end + 1;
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
