#include "brevant/pages/media/kit/coverart.h"

#include "brevant/frame/mainwnd.h"
#include "brevant/ui/idletask.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"

namespace coverart {

bool Read(CQMMSG* record, std::int32_t size, std::vector<std::uint8_t>& art, const char* source) {
    art.clear();
    const int left = record->DataSize() - record->Position();
    if (size < 0 || size > left) {
        QMAssert(source, __LINE__, 1);
        return false;
    }
    if (size == 0) return false;
    art.assign(static_cast<std::size_t>(size), 0);
    if (!record->GetData(art.data(), size) || record->Error()) {
        art.clear();
        return false;
    }
    return true;
}

void Decode(CIdleTask* task, int& queued) {
    if (!g_pLiveMainWnd) {
        task->Run(nullptr);
        return;
    }
    queued = 1;
    g_pLiveMainWnd->QueueTask(task);
}

}  // namespace coverart
