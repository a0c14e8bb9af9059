#pragma once
#include <string>

namespace platform {

// A loaded shared object (a driver plug-in). Unloaded on destruction, so every object made by its
// code must be gone first.
class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Loads the file; on failure false and the loader's reason in *error.
    bool Open(const std::string& path, std::string* error);
    // The address of an exported name, or null.
    void* Symbol(const char* name) const;

private:
    void* m_handle = nullptr;
};

}  // namespace platform
