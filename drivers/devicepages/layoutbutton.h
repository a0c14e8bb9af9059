#pragma once
#include <cstdint>

#include "common/qmrect.h"
#include "common/qmstring.h"

class CAudioInterface;
class CAudioZone;
class CControlDef;

// A controller layout's buttons as the remotes and the keypads show them.

// A button of flag 0x10 sends its universal code, flagged as pressed or released; another hands
// the zone's event for its id, a television channel the record of its station to the core.
inline constexpr int kLayoutUniversalFlag = 0x10;
inline constexpr int kUniversalPressed = 0x4000;
inline constexpr int kUniversalReleased = 0x8000;
inline constexpr int kLayoutButtonEvent = 2268;
inline constexpr std::int16_t kTVChannelRecord = 16018;

// What the button shows: a picture of the screen's transport set (named by the style byte), an
// audio-interface picture made at the control's size, or its caption.
struct LayoutButtonFace {
    int pictureSet = 0;
    CQMString picture;
    CQMString caption;
    // A television channel whose station the tuner server knows: its sized picture.
    bool station = false;
};
// The sized pictures' names use the control's size read in pictureCoordinates.
LayoutButtonFace LayoutButtonFaceOf(const CControlDef& def, int transportSet, int pictureCoordinates);

struct LayoutButtonLook {
    std::uint32_t background = 0;
    std::uint32_t textColour = 0xFFFFFF;
    int cornerSize = 0;
    int fontSize = 0;
};
// The definition's look where its flags do not keep the button's own, the font held to 12..40
// and the corner to what the rectangle can round.
LayoutButtonLook LayoutButtonLookOf(const CControlDef& def, const CQMRect& rect, const LayoutButtonLook& own);

// The interface of the zone's active source, or null.
CAudioInterface* ActiveSourceInterface(const CAudioZone* zone);
