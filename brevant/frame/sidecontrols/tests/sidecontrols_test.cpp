/*
 * Checks that the control factory, once the side controls are registered, builds the right window
 * class for each layout type number and hands it the values of the definition.
 * RegisterSideControls has to run before the first Build. A dynamic_cast identifies each window,
 * and getters or the records it sends show where the id, the variant and the command target went.
 */
#include "brevant/frame/sidecontrols/sidecontrols.h"

#include <gtest/gtest.h>

#include <memory>

#include "brevant/frame/sidecontrols/camerapad.h"
#include "brevant/frame/sidecontrols/keypadlist.h"
#include "brevant/frame/sidecontrols/livelayoutpanel.h"
#include "brevant/frame/sidecontrols/pagedcontainer.h"
#include "brevant/frame/sidecontrols/tests/sidecontrolfixture.h"
#include "brevant/frame/sidecontrols/valuecommandbutton.h"
#include "brevant/frame/sidecontrols/videovolumebar.h"
#include "brevant/frame/sidecontrols/zbutton.h"
#include "brevant/ui/controlfactory.h"

namespace {

using sidetest::Ints;

class SideControlsFactory : public sidetest::SideControlTest {
protected:
    // Every control gets 555 as its command target, so a test can tell it from the id. The window
    // is not added to the owner here; the returned pointer deletes it at the end of the caller's
    // block.
    std::unique_ptr<CQMWindow> Build(int type, int id, int variant = 0) {
        CControlDef def;
        def.m_type = type;
        def.m_id = id;
        def.m_variant = static_cast<std::int8_t>(variant);
        def.m_textColor = RGB(1, 2, 3);
        return std::unique_ptr<CQMWindow>(CreateControl(owner, owner, {0, 0, 200, 120}, def, 555, nullptr, 0));
    }
};

TEST_F(SideControlsFactory, LayoutsGetTheSideControlsByType) {
    RegisterSideControls();
    {
        auto window = Build(130, 7);
        auto* bar = dynamic_cast<CVideoVolumeBar*>(window.get());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetCamera(), 7);
    }
    for (int type : {162, 163}) {
        auto window = Build(type, 8, 1);
        auto* pad = dynamic_cast<CCameraPad*>(window.get());
        ASSERT_NE(pad, nullptr) << type;
        EXPECT_EQ(pad->GetCameraId(), 8);
    }
    {
        // The id is the second key, the command target the key.
        auto window = Build(184, 9);
        auto* panel = dynamic_cast<CLiveLayoutPanel*>(window.get());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetSubscribedKey(), 9);
        auto keyed = Build(168, 9);
        ASSERT_NE(dynamic_cast<CLiveLayoutPanel*>(keyed.get()), nullptr);
        // Type 168 subscribes with the command target, and its id of 9 is not in the data.
        EXPECT_EQ(Next(CLiveLayoutPanel::kMsgSubscribe), Ints({555}));
    }
    {
        auto window = Build(190, 10, 3);
        auto* list = dynamic_cast<CKeypadList*>(window.get());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetKeypadId(), 10);
        EXPECT_EQ(list->GetTextColor(), RGB(1, 2, 3));
    }
    {
        // The command target is the layout parameter the button reports.
        auto window = Build(169, 11);
        auto* button = dynamic_cast<CValueCommandButton*>(window.get());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetLayoutParameter(), 555);
        EXPECT_EQ(button->GetDefinitionId(), 11);
        EXPECT_EQ(button->GetTextFormat(), 0x12);
    }
    // The paged container asks for its list while it is being built. Answering with a count of
    // zero saves Build from waiting out the query, so the handler is registered first.
    controller.OnRequest(CPagedContainer::kMsgPageList, [](const sidetest::WireRecord& r) {
        return std::vector<sidetest::WireRecord>{{r.senderId, CPagedContainer::kMsgPageList + 1, Ints({0})}};
    });
    for (int type : {183, 193}) {
        auto window = Build(type, 12);
        auto* container = dynamic_cast<CPagedContainer*>(window.get());
        ASSERT_NE(container, nullptr) << type;
        // The container takes its background from the owner's face colour, not from the
        // definition.
        EXPECT_EQ(container->GetBackColor(), owner->GetFaceColor());
        EXPECT_EQ(Next(CPagedContainer::kMsgPageList), Ints({12}));
    }
    for (int type : {185, 199}) {
        auto window = Build(type, 13);
        ASSERT_NE(dynamic_cast<CZButton*>(window.get()), nullptr) << type;
        EXPECT_EQ(window->GetTextFormat(), 0x12);
    }
}

}  // namespace
