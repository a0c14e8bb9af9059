#pragma once
#include <filesystem>

namespace qmtest {

// Marks a file immutable while the object lives, so that not even root can rename or delete it:
// the way a test makes a rename fail. Needs root and a file system that keeps the flag; Marked()
// says whether it worked (a test skips otherwise).
class ImmutableFile {
public:
    explicit ImmutableFile(const std::filesystem::path& file);
    ~ImmutableFile();
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    bool Marked() const { return m_marked; }

private:
    std::filesystem::path m_file;
    bool m_marked = false;
};

}  // namespace qmtest
