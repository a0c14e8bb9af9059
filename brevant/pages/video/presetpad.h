#pragma once
#include <cstdint>

#include "brevant/frame/cameraregistry.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/qmwindow.h"

class CPresetPad;

// One of the pad's eight preset buttons, labelled with its number.
class CPresetButton : public CQMPushButton {
public:
    CPresetButton(CPresetPad* pad, const CQMRect& rect, int index);
    int GetIndex() const { return m_nIndex; }
    // Selected at once, the pad highlights it; the command goes when the pen is lifted on it.
    int OnPenDown(int x, int y, int keyState) override;

private:
    CPresetPad* m_pPad;
    int m_nIndex;
};

// The camera's eight presets, to go to or to save (mode 3101 or 3102, the command that opened
// the preset panel); it highlights the preset the camera reports.
class CPresetPad : public CQMWindow, public CCameraListener {
public:
    static constexpr std::int16_t kMsgPreset = 6067;
    static constexpr int kModeGoTo = 3101;
    static constexpr int kModeSave = 3102;
    static constexpr int kCommandDone = 3103;
    static constexpr int kCommandBase = 2000;
    static constexpr int kPresets = 8;

    CPresetPad(CQMWindow* parent, int cameraId, const CQMRect& rect, int mode);

    CPresetButton* GetButton(int index) const;
    // The button of the index is selected, the others not; none for an index outside 0..7.
    void HighlightPreset(int index);
    // The fourth value is the camera's current preset.
    void OnCameraState(int a, int b, int c, int d) override;
    CQMWindow* SendCommand(int id) override;

private:
    int m_nMode;
    CPresetButton* m_buttons[kPresets] = {};
};
