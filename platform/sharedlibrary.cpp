#include "platform/sharedlibrary.h"

#include <dlfcn.h>

namespace platform {

SharedLibrary::~SharedLibrary() {
    if (m_handle) ::dlclose(m_handle);
}

bool SharedLibrary::Open(const std::string& path, std::string* error) {
    m_handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* reason = ::dlerror();
        *error = reason ? reason : path + ": cannot be loaded";
    }
    return m_handle != nullptr;
}

void* SharedLibrary::Symbol(const char* name) const {
    return m_handle ? ::dlsym(m_handle, name) : nullptr;
}

}  // namespace platform
