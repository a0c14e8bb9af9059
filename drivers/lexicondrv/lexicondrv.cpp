// The plug-in's exports: the Lexicon receiver, which is its own port, and its internal tuner.
#include "common/qmoblist.h"
#include "drivers/lexicondrv/lexicon.h"
#include "drivers/lexicondrv/lexicontuner.h"
#include "varkel/pluginexports.h"
#include "varkel/systemcomponentdef.h"

namespace {
constexpr int kReceivers = 10;
constexpr int kTuners = 11;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    if (category == kReceivers)
        list->AddTail(new CSystemComponentDef(CLexicon::kType, CQMString("Lexicon RV-5, MV-5"), CQMString(""), 0, 0));
    if (category == kTuners)
        list->AddTail(new CSystemComponentDef(CLexicon::kTunerType, CQMString("Lexicon RV-5, MV-5 Internal AM/FM Tuner"),
                                              CQMString(""), 0, 0));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CLexicon::kType) return new CLexicon(def);
    if (def->TypeID() == CLexicon::kTunerType) return new CLexiconTuner(def);
    return nullptr;
}
