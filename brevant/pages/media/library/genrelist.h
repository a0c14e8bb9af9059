#pragma once
#include "brevant/pages/media/kit/audiolb.h"

// The genres of the current source; the first row starts selected.
class CGenreList : public CAudioListBox {
public:
    CGenreList(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone, int tapCommand, int playCommand,
               int doneCommand, int buttonMode);

    void RequestAll();
    void Refresh() override;
    void OnListReply(CQMMSG* record) override;
};
