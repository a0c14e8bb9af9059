/*
 * Shows two or three buttons for a camera and turns each press into a message to the server that
 * carries the camera's id.
 */
#include "brevant/pages/video/camerastepcontrol.h"

#include "common/serversend.h"

namespace {

constexpr const char* kMinusIcon = "MAIN\\96PT\\TRANSPORT\\LIST_MINUS";
constexpr const char* kPlusIcon = "MAIN\\96PT\\TRANSPORT\\LIST_PLUS";

// A free function, because the constructor needs the count for its base class before the object
// itself exists.
int ButtonCount(int entryFlags) { return entryFlags & CCameraStepControl::kThirdButton ? 3 : 2; }

}  // namespace

CCameraStepControl::CCameraStepControl(CQMWindow* parent, int cameraId, const CQMRect& rect, int entryFlags)
    : CButtonStrip(parent, rect, ButtonCount(entryFlags), 0), m_nCameraId(cameraId) {
    const int count = ButtonCount(entryFlags);
    // With the third button the indices are 0 for it, 1 for minus and 2 for plus; without it minus
    // is 0 and plus 1.
    int index = 0;
    if (count == 3) AddButton(index++, count, kCommandThird, CQMString(kMinusIcon), 0, CQMString(""));
    AddButton(index++, count, kCommandMinus, CQMString(kMinusIcon), 0, CQMString(""));
    AddButton(index, count, kCommandPlus, CQMString(kPlusIcon), 0, CQMString(""));
}

CQMWindow* CCameraStepControl::SendCommand(int id) {
    switch (id) {
        // The second value gives the direction: 1 for minus, 0 for plus.
        case kCommandMinus: SendInts(0, kMsgStep, {m_nCameraId, 1}); break;
        case kCommandPlus: SendInts(0, kMsgStep, {m_nCameraId, 0}); break;
        case kCommandThird: SendInts(0, kMsgThird, {m_nCameraId, 0}); break;
        default: break;
    }
    return this;
}
