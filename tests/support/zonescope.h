#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace qmtest {

// Sets this process's time zone (a TZ text, such as "UTC0") while the object lives, then puts the
// old one back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* previous = std::getenv("TZ")) m_previous = previous;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (m_previous)
            setenv("TZ", m_previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    std::optional<std::string> m_previous;
};

}  // namespace qmtest
