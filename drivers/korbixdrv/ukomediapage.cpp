/*
 * Fills the keypad's media page with one content window at a time. Build deletes the old content
 * and makes the new from the zone's present state; the constructor, OnSourceChanged and OnKey all
 * go through it. m_nMode and m_nActiveSourceID record what was last built, so that a repeated
 * notice doesn't rebuild the page. OnCommand takes the previous and next commands that child
 * windows address to the page and turns them into zone commands.
 */
#include "drivers/korbixdrv/ukomediapage.h"

#include "common/localstring.h"
#include "drivers/devicepages/layoutbutton.h"
#include "drivers/korbixdrv/ukoaudiointwindow.h"
#include "drivers/korbixdrv/ukomp3containerwindow.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukosourceselectwnd.h"
#include "drivers/korbixdrv/ukotunerwindow.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audiozone.h"

namespace {

constexpr int kShowSourceKey = 2;
constexpr int kSourcesKey = 10;
constexpr int kPreviousZoneCommand = 5005;
constexpr int kNextZoneCommand = 5009;

}  // namespace

CUKOMediaPage::CUKOMediaPage(CUKOQM& keypad, bool showSource) : CUKOQMPage(keypad, kMedia) {
    CreateTitle(LoadLocalString("Media", "Main Tab", 0), CQMString());
    Build(showSource ? kActiveSource : kSources);
}

CQMRect CUKOMediaPage::ContentRect() const {
    CQMRect area = PageRect();
    area.BreakOffTop(TitleBarRect().height, 0);
    return area;
}

void CUKOMediaPage::Build(int mode) {
    ShowBackButton(false, nullptr);
    DeleteContent();
    // Cleared before the early return below, because the list has just gone with the content.
    // Without a zone the page stays empty and m_nMode keeps its former value.
    m_pSourceList = nullptr;
    CAudioZone* zone = Keypad().Zone();
    if (!zone) return;
    const CQMRect area = ContentRect();
    if (mode == kSources) {
        m_pSourceList = AddChild(std::make_unique<CUKOSourceSelectWnd>(&Keypad(), area, zone));
        SetTitleText(LoadLocalString("Sources", "Media", 0));
    } else {
        // Kept even when no window below fits the source, as OnSourceChanged compares the next
        // notice with it.
        m_nActiveSourceID = zone->ActiveSourceID();
        CQMString name;
        if (CAudioServer* audio = CAudioServer::Instance())
            for (const CNestedSource& source : audio->LoadAllSources(zone))
                if (source.sourceId == m_nActiveSourceID) {
                    name = source.name;
                    break;
                }
        // The name is empty when there is no audio server or its list lacks the active source.
        SetTitleText(name);
        if (auto* system = dynamic_cast<CAudioSystem*>(zone->ActiveMP3()))
            AddChild(std::make_unique<CUKOMP3ContainerWindow>(&Keypad(), area, system, this, name));
        else if (CAudioTuner* tuner = zone->ActiveTuner())
            AddChild(std::make_unique<CUKOTunerWindow>(&Keypad(), area, tuner, name));
        else if (CAudioInterface* audioInterface = ActiveSourceInterface(zone))
            AddChild(std::make_unique<CUKOAudioIntWindow>(&Keypad(), area, this, audioInterface, name));
    }
    m_nMode = mode;
}

void CUKOMediaPage::OnSourceChanged(int activeSourceId) {
    const CAudioZone* zone = Keypad().Zone();
    if (!zone) return;
    if (zone->IsOn()) {
        // With the window of source 7 shown, another notice of 7 ends here, while a notice of 9,
        // or of 7 with the source list shown, builds the window.
        if (activeSourceId == m_nActiveSourceID && m_nMode == kActiveSource) return;
        Build(kActiveSource);
    } else {
        if (m_nMode == kSources) return;
        Build(kSources);
    }
    Keypad().SetRedraw();
}

int CUKOMediaPage::OnKey(int key) {
    const CAudioZone* zone = Keypad().Zone();
    if (key == kShowSourceKey) {
        if (!zone) return 1;
        if (!zone->IsOn()) return 0;
        // The window is already there, so the key gets its ordinary page handling instead.
        if (m_nMode == kActiveSource) return CUKOQMPage::OnKey(key);
        Build(kActiveSource);
        Keypad().SetRedraw();
        return 1;
    }
    if (key == kSourcesKey) {
        if (m_nMode == kSources) return 0;
        Build(kSources);
        Keypad().SetRedraw();
        return 1;
    }
    return CUKOQMPage::OnKey(key);
}

bool CUKOMediaPage::OnCommand(int id, bool pressed) {
    CAudioZone* zone = Keypad().Zone();
    // Releases are refused, so a button sends its zone command once for each press.
    if (!pressed || !zone) return false;
    if (id == kPreviousCommand) zone->ZoneCommand(kPreviousZoneCommand, 0, 0);
    else if (id == kNextCommand) zone->ZoneCommand(kNextZoneCommand, 0, 0);
    else return false;
    return true;
}
