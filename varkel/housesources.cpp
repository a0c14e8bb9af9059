/*
 * Applies a component's configured sources to the audio controller that holds them.
 * ApplyHouseSources makes sure the component is such a controller, finds each entry's source by
 * name, sets its configured flag and links it to the component that feeds it. An unmatched source
 * is reported and the rest still go ahead.
 */
#include "varkel/housesources.h"

#include "varkel/audiosource.h"
#include "varkel/audiozonectlr.h"
#include "varkel/house.h"
#include "varkel/system.h"

namespace {

// Either name may match; the lowest slot wins when two sources share one, and empty slots are
// skipped.
CAudioSource* SourceNamed(CAudioZoneCtlr& controller, const std::string& name) {
    for (int i = 0; i < controller.MaxSources(); ++i) {
        CAudioSource* source = controller.Source(i);
        if (source && (source->InputName() == name.c_str() || source->ConfigName() == name.c_str())) return source;
    }
    return nullptr;
}

void FeedSource(CAudioSource* source, const CHouseSource& wanted) {
    CSystemComponent* feeder = CSystem::Instance() ? CSystem::Instance()->ComponentByName(wanted.component) : nullptr;
    // Set even when no feeder is found, so an unknown name replaces an earlier feeder with
    // kNoComponent.
    source->SetSysCompID(feeder ? feeder->ID() : CAudioSource::kNoComponent);
    if (!feeder)
        CSystem::Report("line %d: no component named \"%s\" feeds source \"%s\"", wanted.line,
                        wanted.component.c_str(), wanted.name.c_str());
}

}  // namespace

void ApplyHouseSources(CSystemComponent* component, const CHouseComponent& entry) {
    // Tested before the cast, so a component of another kind without sources draws no report.
    if (entry.sources.empty()) return;
    auto* controller = dynamic_cast<CAudioZoneCtlr*>(component);
    if (!controller) {
        CSystem::Report("line %d: \"%s\" has no sources; its \"sources\" are left out", entry.line, entry.name.c_str());
        return;
    }
    for (const CHouseSource& wanted : entry.sources) {
        if (CAudioSource* source = SourceNamed(*controller, wanted.name)) {
            source->SetInputConfigured(wanted.configured ? 1 : 0);
            // An entry without a component leaves the source's feeder as it is.
            if (!wanted.component.empty()) FeedSource(source, wanted);
        } else
            CSystem::Report("line %d: \"%s\" has no source named \"%s\"", wanted.line, entry.name.c_str(),
                            wanted.name.c_str());
    }
}
