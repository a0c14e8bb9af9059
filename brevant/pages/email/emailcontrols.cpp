#include "brevant/pages/email/emailcontrols.h"

#include "brevant/pages/email/emailpage.h"
#include "brevant/ui/controlfactory.h"

namespace {

// The control's id names the mailbox. The two types build the same stand-alone page.
CQMWindow* MakeEmailPage(CControlArgs& a) {
    return new CEmailPage(a.parent, a.rect, a.fontSize, a.def.m_id, CEmailPage::kStandAlone);
}

}  // namespace

void RegisterEmailControls() { RegisterControlTypes({166, 167}, {MakeEmailPage}); }
