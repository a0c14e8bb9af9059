#pragma once
#include <cstdint>

// The version block of a module on this platform: an ELF note of owner "Quillmont", type 1,
// whose description holds the two version words, most significant first. A program states its
// version once, at namespace scope: QM_MODULE_VERSION(5, 5, 115, 0).
namespace platform {

inline constexpr char kVersionNoteOwner[] = "Quillmont";
inline constexpr std::uint32_t kVersionNoteType = 1;

struct VersionNote {
    std::uint32_t ownerSize;
    std::uint32_t descriptionSize;
    std::uint32_t type;
    char owner[12];  // "Quillmont" and its terminator, filled to a multiple of 4
    std::uint32_t mostSignificant;
    std::uint32_t leastSignificant;
};

}  // namespace platform

#define QM_MODULE_VERSION(a, b, c, d)                                                                           \
    extern "C" __attribute__((used, section(".note.quillmont.version"), aligned(4)))                          \
    const platform::VersionNote qmModuleVersionNote = {sizeof platform::kVersionNoteOwner, 8,                   \
                                                       platform::kVersionNoteType, "Quillmont",                 \
                                                       (std::uint32_t{a} << 16) | std::uint32_t{b},            \
                                                       (std::uint32_t{c} << 16) | std::uint32_t{d}}
