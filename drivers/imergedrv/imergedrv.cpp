// The plug-in's exports: the three XiVA link generations, their zone components (categories 3,
// 17 and 18) and the XiVA track type. The series-2 link is served; the others' ids are refused
// with a report until their objects are built.
#include <new>

#include "drivers/imergedrv/imerge2interface.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr int kAudioSystems = 3;
constexpr int kSeries1Link = 50;
constexpr int kMovieServerLink = 51;
constexpr int kTrackType = 16;
constexpr int kShareKind = 7;

struct CLinkRow {
    int id;
    const char* name;
    int flags;
};

struct CTypeRow {
    int category;
    int id;
    const char* name;
    const char* addressLabel;
};

constexpr CLinkRow kLinks[] = {{kSeries1Link, "KEVA TOMRA (Series 1)", 8},
                               {CImerge2Interface::kInterfaceId, "KEVA TOMRA (Series 2)", 8},
                               {kMovieServerLink, "Sunfire LYF-100", 24}};

constexpr CTypeRow kTypes[] = {{kAudioSystems, 5012, "KEVA TOMRA (Series 1)", "Device ID"},
                               {kAudioSystems, CImerge2Interface::kComponentType, "KEVA TOMRA (Series 2)", "Device ID"},
                               {kAudioSystems, 5021, "Sunfire LYF-100 Audio Player", "Device ID"},
                               {17, 17006, "LYF-100 AV Mode", ""},
                               {18, 18016, "Sunfire LYF-100 Movie Player", "Device ID"}};

}  // namespace

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    for (const CLinkRow& row : kLinks) AppendDeviceInterfaceDef(list, row.id, CQMString(row.name), 3, row.flags);
}

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    for (const CTypeRow& row : kTypes)
        if (row.category == category) AppendSystemComponentDef(list, row.id, CQMString(row.name), CQMString(row.addressLabel));
}

QM_PLUGIN_EXPORT void LoadAudioFileTypes(CQMObList* list) {
    AppendSystemComponentDef(list, kTrackType, CQMString("Imerge Share"), CQMString(""));
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    const int id = def ? def->InterfaceID() : 0;
    if (id == CImerge2Interface::kInterfaceId) return new (std::nothrow) CImerge2InterfaceTCP(def);
    if (id == kSeries1Link || id == kMovieServerLink) {
        CSystem::Report("imergedrv: the links of type %d are not served yet", id);
        return nullptr;
    }
    AssertWrap("imergedrv", 78);
    return nullptr;
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    for (const CTypeRow& row : kTypes)
        if (row.id == def->TypeID()) CSystem::Report("imergedrv: the components of type %d are not served yet", row.id);
    return nullptr;
}

QM_PLUGIN_EXPORT CAudioShare* CreateAudioShare(int kind, const CQMString&, CDeviceInterface*) {
    if (kind == kShareKind) CSystem::Report("imergedrv: the series-1 share is not served yet");
    return nullptr;
}

QM_PLUGIN_EXPORT CAudioFile* CreateAudioFile(int type, QMT_TRACK*) {
    if (type == kTrackType) CSystem::Report("imergedrv: the series-1 tracks are not served yet");
    return nullptr;
}
