// The plug-in's exports: the Russound zone controllers, RNET tuners and peripherals, the RNET
// link, and the SMS3 media server's link and streams.
#include <array>

#include "common/qmoblist.h"
#include "drivers/russounddrv/cav66.h"
#include "drivers/russounddrv/cav66i.h"
#include "drivers/russounddrv/rnetperipheral.h"
#include "drivers/russounddrv/sms3interface.h"
#include "drivers/russounddrv/sms3stream.h"
#include "drivers/russounddrv/st2tuner.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kRNETInterface = 8;
constexpr int kSMS3Interface = CSMS3Interface::kInterfaceId;
constexpr int kSMS3Stream = CSMS3Interface::kStreamType;
constexpr int kPeripheral = 13001;

enum class Kind { kStream, kController, kTuner, kPeripheral };

struct CTypeRow {
    int category;
    int typeId;
    const char* name;
    const char* addressLabel;
    Kind kind;
};

constexpr std::array<CTypeRow, 11> kTypes = {{
    {3, kSMS3Stream, "Russound SMS3 Stream", "Device ID", Kind::kStream},
    {10, CCAV66::kCAV66, "Russound CAV6.6,CAM6.6", "Controller No.", Kind::kController},
    {10, CCAV66::kACAE5, "Russound ACA-E5", "Controller No.", Kind::kController},
    {10, CCAV66::kZXPE5, "Russound ZXP-E5", "Controller No.", Kind::kController},
    {11, CST2Tuner::kAMFM, "Russound RNET AM/FM Tuner", "RNET ID", Kind::kTuner},
    {11, CST2Tuner::kXM, "Russound RNET XM Tuner", "RNET ID", Kind::kTuner},
    {11, CST2Tuner::kEuroAMFM, "Russound RNET AM/FM Tuner (Euro)", "RNET ID", Kind::kTuner},
    {11, CST2Tuner::kSirius, "Russound RNET Sirius Tuner", "RNET ID", Kind::kTuner},
    {11, CST2Tuner::kCAM66AMFM, "Russound CAM6.6 AM/FM Tuner", "RNET ID", Kind::kTuner},
    {11, CST2Tuner::kCAM66XM, "Russound CAM6.6 XM Tuner", "RNET ID", Kind::kTuner},
    {13, kPeripheral, "RNET Peripherial Device", "RNET ID", Kind::kPeripheral},
}};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    for (const CTypeRow& row : kTypes)
        if (row.category == category)
            AppendSystemComponentDef(list, row.typeId, CQMString(row.name), CQMString(row.addressLabel));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    for (const CTypeRow& row : kTypes) {
        if (row.typeId != def->TypeID()) continue;
        switch (row.kind) {
            case Kind::kController: return new CCAV66(def);
            case Kind::kTuner: return new CST2Tuner(def);
            case Kind::kPeripheral: return new CRNETPeripheral(def);
            case Kind::kStream: return new CSMS3Stream(def);
        }
    }
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    AppendDeviceInterfaceDef(list, kRNETInterface, CQMString("Russound RNET"), 3, 0);
    AppendDeviceInterfaceDef(list, kSMS3Interface, CQMString("Russound SMS3"), 3, 0);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == kRNETInterface) return new CCAV66Interface(def);
    if (def && def->InterfaceID() == kSMS3Interface) return new CSMS3Interface(def);
    AssertWrap("russounddrv", 75);
    return nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS
