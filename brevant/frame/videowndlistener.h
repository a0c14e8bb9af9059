#pragma once

// What a video window tells the window that placed it; each operation does nothing here.
class CVideoWndListener {
public:
    virtual ~CVideoWndListener() = default;
    // The picture size class changed (0 small, 1 medium, 2 large).
    virtual void OnSizeClassChanged(int /*sizeClass*/) {}
    // The camera's two values of its reply to the stream start; (0, 0) after a reconnect.
    virtual void OnCameraInfo(int /*a*/, int /*b*/) {}
    // Each flag is set while move commands of that direction wait for their replies.
    virtual void OnMoveBusy(int /*left*/, int /*right*/, int /*up*/, int /*down*/) {}
};
