#pragma once
#include <atomic>

#include "varkel/house/systemcomponent.h"

// The pan, tilt and zoom head that moves a camera. The core moves it through the five position
// operations (each answers 1 when it made the command) and its driver reports where the head is,
// in percent; the core wants those reports while viewers follow the camera.
class CVideoController : public CSystemComponent {
public:
    explicit CVideoController(CSystemComponentDef* def) : CSystemComponent(def) {}

    virtual int MovePanTilt(int /*panPercent*/, int /*tiltPercent*/) { return 0; }
    // A move toward a point picked in the picture: its offset from the centre (50 = the edge) and
    // the picture's width in percent of the present view.
    virtual int MoveToPoint(int /*dx*/, int /*dy*/, int /*viewPercent*/, int) { return 0; }
    virtual int MoveZoom(int /*zoomPercent*/) { return 0; }
    virtual int StepZoom(int /*out*/) { return 0; }
    // Stores the present position as the preset (store nonzero), or goes to it.
    virtual int UsePreset(int /*store*/, int /*index*/) { return 0; }
    // The head is there; nonzero while the core wants further reports.
    virtual int NotifyPosition(int panPercent, int tiltPercent, int zoomPercent);

    // The viewers that follow the position (the cameras' viewers, counted by the core).
    void AddPositionWatcher() { ++m_nWatchers; }
    void RemovePositionWatcher() { --m_nWatchers; }
    int PositionWatchers() const { return m_nWatchers; }
    // The last reported position in percent.
    int PanPercent() const { return m_nPan; }
    int TiltPercent() const { return m_nTilt; }
    int ZoomPercent() const { return m_nZoom; }

    // What the head can do: its bits are the core's; the driver's constructor sets them.
    int m_nCapabilities = 0;

private:
    std::atomic<int> m_nWatchers{0};
    std::atomic<int> m_nPan{0};
    std::atomic<int> m_nTilt{0};
    std::atomic<int> m_nZoom{0};
};
