/*
 * Turns on a button's auto-repeat and sets how the repeat speeds up.
 */
#include "brevant/pages/irrigation/holdrepeat.h"

#include "brevant/ui/qmbutton.h"

namespace irrigation {

void SetHoldRepeat(CQMButton* button) {
    button->SetAutoRepeat(1);
    button->SetRepeatRate(100, 10, 500, 2500);
}

}  // namespace irrigation
