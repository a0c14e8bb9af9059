#pragma once
#include "brevant/pages/media/kit/audiolb.h"

// All artists of the current source, by initial; the first row starts selected.
class CArtistList : public CAudioListBox {
public:
    CArtistList(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone, int tapCommand, int doneCommand,
                int furtherCommand, int buttonMode);

    void RequestAll();
    void Refresh() override;
    void OnListReply(CQMMSG* record) override;
};
