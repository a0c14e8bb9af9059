#pragma once

struct CHouseComponent;
class CSystemComponent;

// Marks the sources of a zone controller that the house names as wired up (or not). The driver
// makes the sources; the house finds each by its input name ("CD") or its configuration name
// ("IN 12"), and gives it the id of the component that feeds it, when the house names one (a
// feeding component the house lacks is reported, and the input is fed by none). A name the
// controller does not have, or sources given for a component that has none, are reported and
// left out.
void ApplyHouseSources(CSystemComponent* component, const CHouseComponent& entry);
