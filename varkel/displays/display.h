#pragma once
#include <vector>

#include "common/qmstring.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/audio/volumecontrol.h"

// A display component (a projector, a screen): its inputs, its picture modes and its power. The
// core calls the operations below for the panels and the house's automation; a driver overrides
// those its device has, and each answers 1 when it made a command. The state is whether the
// display was last asked to be on; it is saved with the inputs.
class CDisplay : public CSystemComponent, public CVolumeControl {
public:
    explicit CDisplay(CSystemComponentDef* def) : CSystemComponent(def) {}

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void RegisterEventServer() override { CVolumeControl::RegisterEventServer(); }

    virtual CQMString ModeName(int) { return CQMString(); }
    virtual int SetMode(int) { return 0; }
    virtual int SetPictureMute(int) { return 0; }
    virtual int SetDisplaySourceActive(int) { return 0; }
    virtual int SetDisplayActive(int) { return 0; }
    virtual int NModes() { return m_nModes; }

    // The inputs, by position: a driver adds them at Install in its device's order.
    void AddNewSource(const CQMString& name);
    int NSources() const { return static_cast<int>(m_sources.size()); }
    CQMString SourceName(int n) const;
    // Names an existing input anew (a driver repairing an older saved list).
    void SetSourceName(int n, const CQMString& name);

    // The input last made active (-1: none yet).
    int ActiveSource() const { return m_nActiveSource; }
    void SetActiveSource(int index) { m_nActiveSource = index; }

    int State() const { return m_nState; }
    void SetState(int state) { m_nState = state; }
    // The state changed from the device's side (its own remote): the house data is written again.
    void SaveStatus();

    // The display's own volume, for a display with speakers: the level the core asked for, sent
    // as the driver's command, and the mute flag the core keeps.
    virtual int SetVolume(int level);
    void SetMuteState(int mute) { m_nMute = mute ? 1 : 0; }

    // Two flags and the feature word, whose meaning is the core's, and the mode count.
    int m_nFlag1 = 0;
    int m_nFlag2 = 0;
    int m_nModes = 0;
    int m_nFeatures = 0;
    // Two delays in ms, whose use is the core's too.
    int m_nDelay1 = 0;
    int m_nDelay2 = 0;

private:
    int m_nState = 0;
    int m_nActiveSource = -1;
    std::vector<CQMString> m_sources;
};
