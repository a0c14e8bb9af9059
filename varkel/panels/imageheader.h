#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

// What a picture file is, by its own bytes: its format as the panels number them (1 GIF, 2 JPEG,
// 5 PNG) and its size in pixels. None for bytes of another kind, or cut before they tell.
struct ImageHeader {
    static constexpr int kGif = 1;
    static constexpr int kJpeg = 2;
    static constexpr int kPng = 5;
    int format = 0;
    int width = 0;
    int height = 0;
};

std::optional<ImageHeader> ReadImageHeader(const std::uint8_t* bytes, std::size_t count);
