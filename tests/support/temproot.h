#pragma once
#include <string>

// A QM_ROOT of the test's own, so that tests running side by side share no run-time state.
// The folder and everything in it goes when the object does.
class ScopedQmRoot {
public:
    ScopedQmRoot();
    ~ScopedQmRoot();
    ScopedQmRoot(const ScopedQmRoot&) = delete;
    ScopedQmRoot& operator=(const ScopedQmRoot&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::string m_previous;
    bool m_bHadPrevious = false;
};
