#pragma once

class CQMButton;

namespace irrigation {

// The arrows of the schedule editors step while held: every 100 ms at first, speeding up to
// every 10 ms from half a second on, over two and a half seconds.
void SetHoldRepeat(CQMButton* button);

}  // namespace irrigation
