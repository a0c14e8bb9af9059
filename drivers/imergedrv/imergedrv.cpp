// The plug-in's exports: the three XiVA link generations, their zone components (categories 3,
// 17 and 18), the series-1 server's share and the XiVA track type.
#include <new>

#include "drivers/imergedrv/audioshareimerge.h"
#include "drivers/imergedrv/imerge2interface.h"
#include "drivers/imergedrv/imergemsaudio.h"
#include "drivers/imergedrv/imergemsdvd.h"
#include "drivers/imergedrv/imergemsinput.h"
#include "drivers/imergedrv/imergemsinterface.h"
#include "drivers/imergedrv/imerges2000.h"
#include "drivers/imergedrv/imerges3000.h"
#include "drivers/imergedrv/imergetrack.h"
#include "drivers/imergedrv/imergexiva1interface.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr int kAudioSystems = 3;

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

constexpr CLinkRow kLinks[] = {{CImergeXiVA1Interface::kInterfaceId, "KEVA TOMRA (Series 1)", 8},
                               {CImerge2Interface::kInterfaceId, "KEVA TOMRA (Series 2)", 8},
                               {CImergeMSInterface::kInterfaceId, "Sunfire LYF-100", 24}};

constexpr CTypeRow kTypes[] = {{kAudioSystems, CImergeS2000::kType, "KEVA TOMRA (Series 1)", "Device ID"},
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
    AppendSystemComponentDef(list, CImergeTrack::kFileType, CQMString("Imerge Share"), CQMString(""));
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    const int id = def ? def->InterfaceID() : 0;
    if (id == CImerge2Interface::kInterfaceId) return new (std::nothrow) CImerge2InterfaceTCP(def);
    if (id == CImergeMSInterface::kInterfaceId) return new (std::nothrow) CImergeMSInterfaceTCP(def);
    if (id == CImergeXiVA1Interface::kInterfaceId) return new (std::nothrow) CImergeXiVA1InterfaceTCP(def);
    AssertWrap("imergedrv", 78);
    return nullptr;
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CImergeMSInput::kType) return new (std::nothrow) CImergeMSInput(def);
    if (def->TypeID() == CImergeS3000::kType) return new (std::nothrow) CImergeS3000(def);
    if (def->TypeID() == CImergeMSAudio::kType) return new (std::nothrow) CImergeMSAudio(def);
    if (def->TypeID() == CImergeMSDVD::kType) return new (std::nothrow) CImergeMSDVD(def);
    if (def->TypeID() == CImergeS2000::kType) return new (std::nothrow) CImergeS2000(def);
    return nullptr;
}

QM_PLUGIN_EXPORT CAudioShare* CreateAudioShare(int kind, const CQMString& name, CDeviceInterface* link) {
    if (kind != CAudioShareImerge::kKind) return nullptr;
    // A share is bound only to a series-1 link.
    return new (std::nothrow) CAudioShareImerge(name, dynamic_cast<CImergeXiVA1Interface*>(link));
}

QM_PLUGIN_EXPORT CAudioFile* CreateAudioFile(int type, QMT_TRACK* track) {
    if (type != CImergeTrack::kFileType || !track) return nullptr;
    return new (std::nothrow) CImergeTrack(*track);
}
