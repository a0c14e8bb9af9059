#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qmtest {

// Gives a test its own fresh QM_ROOT: a new folder under the system's temp folder, set in the
// environment while the object lives (processes started meanwhile inherit it) and removed with it.
// Tests of one executable run in parallel, so none may share the default root.
class TempRoot {
public:
    TempRoot();
    ~TempRoot();
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // A file below the root, given by a native relative path; folders are made as needed.
    void WriteFile(std::string_view relative, std::string_view bytes) const;
    std::string ReadFile(std::string_view relative) const;

private:
    std::filesystem::path m_path;
    std::optional<std::string> m_previous;
};

}  // namespace qmtest
