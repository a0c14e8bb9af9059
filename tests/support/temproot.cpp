/*
 * Makes a unique folder, points QM_ROOT at it and undoes both on destruction. As each object
 * restores the value it found, nested roots must go in reverse order of their making.
 */
#include "tests/support/temproot.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qmtest {

TempRoot::TempRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qmroot-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern holds the real path afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary root folder");
    m_path = pattern;
    // Copied into a string before setenv, which may invalidate the pointer. Without a value,
    // m_previous stays empty and the destructor unsets the variable.
    if (const char* previous = std::getenv("QM_ROOT")) m_previous = previous;
    ::setenv("QM_ROOT", m_path.c_str(), 1);
}

TempRoot::~TempRoot() {
    if (m_previous)
        ::setenv("QM_ROOT", m_previous->c_str(), 1);
    else
        ::unsetenv("QM_ROOT");
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ignored);
}

void TempRoot::WriteFile(std::string_view relative, std::string_view bytes) const {
    std::filesystem::path file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened reads as empty, the same as an empty one.
std::string TempRoot::ReadFile(std::string_view relative) const {
    std::ifstream in(m_path / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace qmtest
