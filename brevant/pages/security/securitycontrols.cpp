/*
 * Registers control type 122 with the control factory, whose maker builds a keypad panel from the
 * layout control's rectangle and id.
 */
#include "brevant/pages/security/securitycontrols.h"

#include "brevant/pages/security/securitykeypadpanel.h"
#include "brevant/ui/controlfactory.h"

namespace {

// The control's id is the partition's.
CQMWindow* MakeKeypadPanel(CControlArgs& a) { return new CSecurityKeypadPanel(a.parent, a.rect, a.def.m_id); }

}  // namespace

void RegisterSecurityControls() { RegisterControlTypes({122}, {MakeKeypadPanel}); }
