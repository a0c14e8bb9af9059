#pragma once
#include <optional>

#include "common/qmstring.h"

class CControlDef;

// The picture a control of an audio interface's layout shows, by name: a command button or
// toggle that shows a named icon (variant 22) names it in its second text; a TV station control
// shows the station, named by the house's TV channel list (its second text when the list lacks
// it). Nothing for any other control.
std::optional<CQMString> LayoutPictureName(const CControlDef& control);
