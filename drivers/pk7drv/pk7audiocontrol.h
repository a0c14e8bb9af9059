#pragma once
#include <memory>

#include "common/qmrect.h"

class CControlDef;
class CPK7BaseWindow;
class CPK7PopupContainer;
class CPK7ServerClient;
class CPK7Window;

// The remote's layout coordinates (the definitions' lane for the handheld screen).
inline constexpr int kRemoteCoordinates = 9;
// The control type of a keypad source's keys, which the core sends for its component.
inline constexpr int kKeypadViewType = 184;

// The window for one control of a controller layout, placed in the area by the definition's
// 0-255 fractions; null for a type the remote does not show. The caller appends it.
std::unique_ptr<CPK7Window> CreateAudioControl(CPK7BaseWindow* page, CPK7ServerClient* client, CPK7PopupContainer* popups,
                                               const CQMRect& area, int sourceDeviceId, const CControlDef& def);

// The definition's font size: 24 for the default (flag 0x100), held to 12..40.
int LayoutFontSize(const CControlDef& def);
