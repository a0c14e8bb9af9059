#include "varkel/panels/nottaken.h"

#include <cstdarg>

#include "common/qmstring.h"
#include "varkel/system/system.h"

bool CNotTaken::Note(int device, int command, bool taken, const char* format, ...) {
    const auto key = std::make_tuple(device, command, format);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (taken) {
            m_refused.erase(key);
            return true;
        }
        if (!m_refused.insert(key).second) return false;
    }
    CQMString text(CQMSTRING_CHAR);
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    CSystem::Report("%s", static_cast<const char*>(text));
    return false;
}
