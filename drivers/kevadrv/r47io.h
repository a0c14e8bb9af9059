#pragma once
#include "varkel/io/iocontroller.h"

class CKEVAR47;

// What the sense inputs and trigger outputs share: the id of the zone controller they belong to.
class CR47IO {
public:
    // The owner, when the id names one of the makers' zone controllers; null otherwise.
    CKEVAR47* Owner() const;
    // The owner id after the controller data in the saved settings.
    int ReadOwner(CQMFile* file);
    int WriteOwner(CQMFile* file) const;

    int m_nOwnerID = 0;
};

// The contact inputs, video sense and audio sense of a zone controller's chassis.
class CR47Input : public CInputController, public CR47IO {
public:
    static constexpr int kType = 17005;

    explicit CR47Input(CSystemComponentDef* def);
    int ConnectionType() override { return 0; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
};

// The per-zone trigger outputs of an R39 controller.
class CR47Output : public COutputController, public CR47IO {
public:
    static constexpr int kType = 16006;

    explicit CR47Output(CSystemComponentDef* def);
    int ConnectionType() override { return 0; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int SetOutput(CIOPoint* point, int state) override;
};
