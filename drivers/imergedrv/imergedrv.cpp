// The plug-in's exports: the three XiVA link generations, their zone components (categories 3,
// 17 and 18) and the XiVA track type. The series-2 and third-generation links, the series-2 zone,
// the XiVA3 audio and movie players and the AV-mode input are served; the others' ids are refused with a
// report until their objects are built.
#include <new>

#include "drivers/imergedrv/imerge2interface.h"
#include "drivers/imergedrv/imergemsaudio.h"
#include "drivers/imergedrv/imergemsdvd.h"
#include "drivers/imergedrv/imergemsinput.h"
#include "drivers/imergedrv/imergemsinterface.h"
#include "drivers/imergedrv/imerges3000.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr int kAudioSystems = 3;
constexpr int kSeries1Link = 50;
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
                               {CImergeMSInterface::kInterfaceId, "Sunfire LYF-100", 24}};

constexpr CTypeRow kTypes[] = {{kAudioSystems, 5012, "KEVA TOMRA (Series 1)", "Device ID"},
                               {kAudioSystems, CImerge2Interface::kComponentType, "KEVA TOMRA (Series 2)", "Device ID"},
                               {kAudioSystems, CImergeMSInterface::kAudioType, "Sunfire LYF-100 Audio Player", "Device ID"},
                               {17, CImergeMSInput::kType, "LYF-100 AV Mode", ""},
                               {18, CImergeMSInterface::kMovieType, "Sunfire LYF-100 Movie Player", "Device ID"}};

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
    if (id == CImergeMSInterface::kInterfaceId) return new (std::nothrow) CImergeMSInterfaceTCP(def);
    if (id == kSeries1Link) {
        CSystem::Report("imergedrv: the links of type %d are not served yet", id);
        return nullptr;
    }
    AssertWrap("imergedrv", 78);
    return nullptr;
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CImergeMSInput::kType) return new (std::nothrow) CImergeMSInput(def);
    if (def->TypeID() == CImergeS3000::kType) return new (std::nothrow) CImergeS3000(def);
    if (def->TypeID() == CImergeMSAudio::kType) return new (std::nothrow) CImergeMSAudio(def);
    if (def->TypeID() == CImergeMSDVD::kType) return new (std::nothrow) CImergeMSDVD(def);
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
