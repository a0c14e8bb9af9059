/*
 * Makes one temporary folder per process, names it in QM_ROOT and deletes it at exit. The first
 * call of FuzzRoot does the work, so a target must call it before code that reads the variable.
 */
#include "fuzz/fuzzroot.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

namespace {

struct RootFolder {
    RootFolder() {
        // In memory where there is such a folder: targets that save files sync them each run.
        std::error_code error;
        const std::filesystem::path folder =
            std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (folder / "qm-fuzz-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's, so pattern holds the real path
        // afterwards.
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern;
        ::setenv("QM_ROOT", path.c_str(), 1);
    }
    ~RootFolder() {
        // With an error code remove_all does not throw for a file it cannot delete, which in a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& FuzzRoot() {
    static RootFolder root;
    return root.path;
}

void WriteRootFile(std::string_view relative, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = FuzzRoot() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
