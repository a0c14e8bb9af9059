#include "brevant/frame/tabclasses.h"

#include <map>

#include "brevant/frame/hometab.h"
#include "brevant/frame/webtab.h"

namespace {

constexpr int kWebKind = 12;

// Kinds 3, 4 and from 13 up are not areas: their tabs keep the bare kind as their type.
bool IsAreaKind(int kind) { return kind >= 0 && kind <= 12 && kind != 3 && kind != 4; }

std::map<int, TabClassFactory>& Classes() {
    static std::map<int, TabClassFactory> classes;
    return classes;
}

}  // namespace

void RegisterTabClass(int kind, TabClassFactory factory) {
    if (factory)
        Classes()[kind] = std::move(factory);
    else
        Classes().erase(kind);
}

CMainTab* MakeTab(int kind, CQMQuery* first, CQMQuery* second) {
    if (auto found = Classes().find(kind); found != Classes().end())
        if (CMainTab* tab = found->second(kind, first, second)) return tab;
    if (kind == 0) return new CHomeTab(first);
    if (kind == kWebKind) return new CWebTab;
    return new CMainTab(IsAreaKind(kind) ? CMainTab::kTypeBase + kind : kind);
}
