#pragma once
#include "common/qmrect.h"
#include "common/qmtypes.h"

class CDIBDC;

// The pictures of the top bar's navigation transitions, composed from bar images made once per
// navigation; progress runs 0..1000 per mille. The top bar adds the repeat guards and the copy to
// the screen.
namespace bartransition {

inline constexpr int kFullProgress = 1000;
inline constexpr int kSlideSteps = 128;
inline constexpr int kBarInset = 2;

// Bar slide: the background with the old bar's content (from x = from) moved a quarter of the
// width out and faded, the new bar's moved in and faded in; direction 3 goes backward.
void ComposeSlide(CDIBDC* frame, CDIBDC* background, CDIBDC* oldBar, CDIBDC* newBar, int from, int direction,
                  int progress);
// The slide's position for the progress: a quarter of the width at 1000.
int SlidePosition(int width, int progress);

// Bar flip: whether the frame at progress would show the same as the one at previous.
bool FlipRepeats(int height, int progress, int previous);
// The turning bar on the face colour; answers the band of the frame that the turn can have
// changed since previous.
CQMRect ComposeFlip(CDIBDC* frame, CDIBDC* oldBar, CDIBDC* newBar, int progress, int previous, COLORREF face);

// The page slide's bar at step 0..128: the old bar shifted by the step (right for direction 3),
// the new one entering from the other side behind a 128-pixel seam and fading in, over the face.
void ComposePageSlide(CDIBDC* composed, CDIBDC* oldBar, CDIBDC* newBar, int step, int direction, COLORREF face);

}  // namespace bartransition
