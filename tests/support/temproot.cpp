#include "tests/support/temproot.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

ScopedQmRoot::ScopedQmRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qmroot-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary QM_ROOT");
    m_path = pattern;
    if (const char* previous = getenv("QM_ROOT")) {
        m_previous = previous;
        m_bHadPrevious = true;
    }
    setenv("QM_ROOT", m_path.c_str(), 1);
}

ScopedQmRoot::~ScopedQmRoot() {
    if (m_bHadPrevious)
        setenv("QM_ROOT", m_previous.c_str(), 1);
    else
        unsetenv("QM_ROOT");
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
