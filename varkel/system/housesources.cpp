/*
 * Matches the sources listed in a house file to those a zone controller already has, sets whether
 * each is wired up and binds it to the component that feeds it. Feeders are looked up by name in
 * the running system, so they must have been created before ApplyHouseSources is called.
 */
#include "varkel/system/housesources.h"

#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/house/house.h"
#include "varkel/system/system.h"

namespace {

CAudioSource* SourceNamed(CAudioZoneCtlr& controller, const std::string& name) {
    for (int i = 0; i < controller.MaxSources(); ++i) {
        CAudioSource* source = controller.Source(i);
        // Either name will do, and the first slot that matches wins: a configuration name in slot
        // 0 comes before an equal input name in slot 3.
        if (source && (source->InputName() == name.c_str() || source->ConfigName() == name.c_str())) return source;
    }
    return nullptr;
}

// The input is fed by another component of the house, named by the house file; by none when the
// house lacks it.
void BindSource(CAudioSource& source, const CHouseSource& wanted, const CHouseComponent& entry) {
    CSystem* system = CSystem::Instance();
    CSystemComponent* feeder = system ? system->ComponentByName(wanted.component) : nullptr;
    // Also written when the feeder is missing, so that a binding from before does not outlive the
    // name that replaced it.
    source.SetSysCompID(feeder ? feeder->ID() : CAudioSource::kNoComponent);
    if (feeder) return;
    CSystem::Report("line %d: the source \"%s\" of \"%s\" names no component \"%s\"", wanted.line,
                    wanted.name.c_str(), entry.name.c_str(), wanted.component.c_str());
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
        CAudioSource* source = SourceNamed(*controller, wanted.name);
        if (source) {
            source->SetInputConfigured(wanted.configured ? 1 : 0);
            // Naming no component leaves the present binding alone, unlike naming an unknown one,
            // which clears it.
            if (!wanted.component.empty()) BindSource(*source, wanted, entry);
        } else {
            CSystem::Report("line %d: \"%s\" has no source named \"%s\"", wanted.line, entry.name.c_str(),
                            wanted.name.c_str());
        }
    }
}
