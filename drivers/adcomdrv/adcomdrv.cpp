// The plug-in's exports: the Adcom receiver, which is its own port, and its internal tuner.
#include "common/qmoblist.h"
#include "drivers/adcomdrv/adcomgfr.h"
#include "drivers/adcomdrv/adcomgfrtuner.h"
#include "varkel/pluginexports.h"
#include "varkel/systemcomponentdef.h"

namespace {
constexpr int kReceivers = 10;
constexpr int kTuners = 11;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    if (category == kReceivers)
        list->AddTail(new CSystemComponentDef(CAdcomGFR::kType, CQMString("ADCOM GFR-700HD, GTP-870HD"), CQMString(""), 0, 0));
    if (category == kTuners)
        list->AddTail(new CSystemComponentDef(CAdcomGFR::kTunerType, CQMString("Adcom GFR-700 Internal AM/FM Tuner"),
                                              CQMString(""), 0, 0));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CAdcomGFR::kType) return new CAdcomGFR(def);
    if (def->TypeID() == CAdcomGFR::kTunerType) return new CAdcomGFRTuner(def);
    return nullptr;
}
