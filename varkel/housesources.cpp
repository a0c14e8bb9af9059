#include "varkel/housesources.h"

#include "varkel/audiosource.h"
#include "varkel/audiozonectlr.h"
#include "varkel/house.h"
#include "varkel/system.h"

namespace {

CAudioSource* SourceNamed(CAudioZoneCtlr& controller, const std::string& name) {
    for (int i = 0; i < controller.MaxSources(); ++i) {
        CAudioSource* source = controller.Source(i);
        if (source && (source->InputName() == name.c_str() || source->ConfigName() == name.c_str())) return source;
    }
    return nullptr;
}

}  // namespace

void ApplyHouseSources(CSystemComponent* component, const CHouseComponent& entry) {
    if (entry.sources.empty()) return;
    auto* controller = dynamic_cast<CAudioZoneCtlr*>(component);
    if (!controller) {
        CSystem::Report("line %d: \"%s\" has no sources; its \"sources\" are left out", entry.line, entry.name.c_str());
        return;
    }
    for (const CHouseSource& wanted : entry.sources) {
        if (CAudioSource* source = SourceNamed(*controller, wanted.name))
            source->SetInputConfigured(wanted.configured ? 1 : 0);
        else
            CSystem::Report("line %d: \"%s\" has no source named \"%s\"", wanted.line, entry.name.c_str(),
                            wanted.name.c_str());
    }
}
