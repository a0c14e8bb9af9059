#include "varkel/house/systemlayout.h"

#include <memory>
#include <mutex>
#include <vector>

namespace {

struct CAreas {
    std::recursive_mutex lock;
    std::vector<std::unique_ptr<CLevelArea>> areas;
    int nLast = 0;
};

CAreas& Areas() {
    static CAreas areas;
    return areas;
}

}  // namespace

const CLevelArea* CSystemLayout::AreaByID(int id) {
    std::lock_guard<std::recursive_mutex> lock(Areas().lock);
    for (const auto& area : Areas().areas)
        if (area->ID() == id) return area.get();
    return nullptr;
}

const CLevelArea* CSystemLayout::AreaByName(const CQMString& name) {
    std::lock_guard<std::recursive_mutex> lock(Areas().lock);
    for (const auto& area : Areas().areas)
        if (area->Name() == name) return area.get();
    return nullptr;
}

const CLevelArea* CSystemLayout::AddDefaultArea(const CQMString& name) {
    std::lock_guard<std::recursive_mutex> lock(Areas().lock);
    Areas().areas.push_back(std::make_unique<CLevelArea>(++Areas().nLast, name));
    return Areas().areas.back().get();
}

const CLevelArea* CSystemLayout::AreaNamed(const CQMString& name) {
    std::lock_guard<std::recursive_mutex> lock(Areas().lock);
    const CLevelArea* area = AreaByName(name);
    return area ? area : AddDefaultArea(name);
}

void CSystemLayout::Clear() {
    std::lock_guard<std::recursive_mutex> lock(Areas().lock);
    Areas().areas.clear();
    Areas().nLast = 0;
}
