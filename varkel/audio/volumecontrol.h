#pragma once

// A volume as the core reports it: the level, the mute flag, and a third word, 3 for a volume
// that is the device's own.
struct QMT_VOLUME_STATE {
    int level;
    int mute;
    int flags;
};

// The volume part of a zone: the volume and mute state the driver registered.
class CVolumeControl {
public:
    CVolumeControl() = default;
    virtual ~CVolumeControl() = default;

    virtual QMT_VOLUME_STATE GetVolumeState() { return {RegisteredVolume(), MuteState(), 3}; }
    int RegisteredVolume() const { return m_nRegisteredVolume; }
    int MuteState() const { return m_nMute; }
    // How the volume moves: a level the keys ramp (3) unless the control says otherwise.
    static constexpr int kLevelVolume = 3;
    virtual int VolumeKind() const { return kLevelVolume; }
    // Asks the zone's controller to turn the mute over.
    virtual int ToggleMute() { return 0; }
    virtual void RegisterEventServer() {}

protected:
    int m_nRegisteredVolume = 0;
    int m_nMute = 0;
};
