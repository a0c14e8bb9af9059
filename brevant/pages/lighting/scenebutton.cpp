#include "brevant/pages/lighting/scenebutton.h"

#include "brevant/pages/lighting/lightingcodes.h"

namespace {
constexpr std::uint32_t kHoldFlags = 0x280;
}  // namespace

CSceneButton::CSceneButton(CQMWindow* parent, const CQMRect& rect, std::int32_t sceneId, const CQMString& caption)
    : CQM3DButton(parent, rect, lighting::kSaveScene), m_nSceneId(sceneId) {
    SetFlags(GetFlags() | kHoldFlags);
    // The press command is what an early release reports: a tap.
    SetCommands(lighting::kOn, kNoCommand);
    m_strGlowText = CQMString("Hold To Save Scene", "Lighting");
    SetText(caption, 0, 0);
}

CQMWindow* CSceneButton::SendCommand(int id) {
    lighting::Operate(0, m_nSceneId, id);
    return nullptr;
}
