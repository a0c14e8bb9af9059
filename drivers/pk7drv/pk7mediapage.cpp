#include "drivers/pk7drv/pk7mediapage.h"

#include "drivers/pk7drv/pk7audiointwindow.h"
#include "drivers/pk7drv/pk7audiokeypadview.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7iconwindow.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7mp3containerwindow.h"
#include "drivers/pk7drv/pk7tunerwindow.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audiozone.h"

CPK7MediaPage::CPK7MediaPage(CPK7Device* device, const CQMRect& rect, int previousPageId)
    : CPK7BaseWindow(device, rect, CPK7Device::kMediaPage, previousPageId, CQMString(), CQMString()) {
    if (CPK7IconWindow* icon = NavigationIcon()) icon->SetVisible(false, false);
    CAudioZone* zone = device ? device->CurrentZone() : nullptr;
    m_nActiveSourceID = zone ? zone->ActiveSourceID() : 0x7FFF;
    BuildContent();
}

void CPK7MediaPage::BuildContent() {
    SetBarMode(kTitleBar);
    DeleteContent();
    const CQMRect client = ClientRect();
    CPK7Device* device = PageDevice();
    CAudioZone* zone = device ? device->CurrentZone() : nullptr;
    if (!zone) return;
    m_nActiveSourceID = zone->ActiveSourceID();
    CQMString name;
    CAudioServer* audio = CAudioServer::Instance();
    for (const CNestedSource& source : audio ? audio->LoadAllSources(zone) : std::vector<CNestedSource>{})
        if (source.sourceId == m_nActiveSourceID) {
            SetTitleText(source.name);
            name = source.name;
        }
    std::unique_ptr<CPK7Window> content;
    if (auto* system = dynamic_cast<CAudioSystem*>(zone->ActiveMP3()))
        content = std::make_unique<CPK7MP3ContainerWindow>(this, client, system, name);
    else if (CAudioTuner* tuner = zone->ActiveTuner())
        content = std::make_unique<CPK7TunerWindow>(this, client, tuner, name);
    else if (CAudioInterface* audioInterface = device->MediaInterface())
        content = std::make_unique<CPK7AudioIntWindow>(this, client, audioInterface, name);
    else if (CSystemComponent* keypad = zone->ActiveKeypad())
        content = std::make_unique<CPK7AudioKeypadContainer>(this, client, keypad);
    if (content) AddChild(std::move(content));
}

void CPK7MediaPage::OnSourceChanged(int activeSourceId) {
    CPK7Device* device = PageDevice();
    CAudioZone* zone = device ? device->CurrentZone() : nullptr;
    if (!zone) return;
    // The page goes with the switch: nothing of it is touched after.
    if (!zone->IsOn()) return device->ShowPage(CPK7Device::kSourcePage);
    if (activeSourceId == m_nActiveSourceID) return;
    BuildContent();
    RedrawPage();
}

bool CPK7MediaPage::OnCommand(int id, int value) {
    CPK7Device* device = PageDevice();
    return device && device->CurrentZone() && CPK7BaseWindow::OnCommand(id, value);
}
