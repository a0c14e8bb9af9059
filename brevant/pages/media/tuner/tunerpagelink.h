#pragma once

class CTunerView;

// What the tuner's side panels ask of the tuner page that holds them.
class CTunerPageLink {
public:
    virtual ~CTunerPageLink() = default;
    // The page's display; null while it has none.
    virtual CTunerView* GetTunerDisplay() = 0;
    virtual void EnableAddButton() = 0;
};
