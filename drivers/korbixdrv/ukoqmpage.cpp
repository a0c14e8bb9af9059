#include "drivers/korbixdrv/ukoqmpage.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_makerMutex;
CUKOQMPage::Maker g_maker;

}  // namespace

void CUKOQMPage::SetMaker(Maker maker) {
    std::lock_guard<std::mutex> lock(g_makerMutex);
    g_maker = std::move(maker);
}

std::unique_ptr<CUKOQMPage> CUKOQMPage::Make(CUKOQM& keypad, Kind kind, int argument) {
    Maker maker;
    {
        std::lock_guard<std::mutex> lock(g_makerMutex);
        maker = g_maker;
    }
    return maker ? maker(keypad, kind, argument) : nullptr;
}
