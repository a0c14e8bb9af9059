// The records of a disc changer or movie server as the movie pages read them: the genre names,
// the titles and the play state, each after the unit id; and a cover's picture answer, whose
// decode the cover album decorates by the cover's name. The first byte picks the record and,
// for a cover, its name.
#include <cstddef>
#include <cstdint>

#include "brevant/pages/media/movies/discreplies.h"
#include "brevant/pages/media/movies/dvdalbum.h"
#include "brevant/pages/photos/imageobserver.h"
#include "brevant/pages/photos/photoitem.h"
#include "fuzz/fuzzrecord.h"

namespace {

enum Pick : std::uint8_t { kGenres = 0, kTitles = 1, kState = 2, kCover = 3 };
constexpr int kUnit = 7;
const char* const kCoverNames[] = {"Slot 12 - Heat", "Slot 12", "Heat"};

class Watcher : public CImageObserver {
public:
    void OnImageReady(int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || !FuzzRecord::Fits(size - 1)) return 0;
    const std::uint8_t pick = data[0] % 4;
    if (pick == kCover) {
        CDvdAlbum album(0, 90, 120);
        album.SetUnitID(kUnit);
        CPhotoItem* cover = album.AddCover(101, CQMString(kCoverNames[data[0] / 4 % 3]));
        Watcher watcher;
        cover->RequestImage(CPhotoItem::kLevelThumb, &watcher);
        FuzzRecord answer(CPhotoItem::kMsgImage, data + 1, size - 1);
        cover->OnMessage(answer.Get());
        cover->RemoveSink(&watcher);
        return 0;
    }
    FuzzRecord record(pick == kGenres ? 4701 : pick == kTitles ? 4691 : 4693, data + 1, size - 1);
    if (!IsDiscUnitRecord(record.Get(), kUnit)) return 0;
    if (pick == kGenres) {
        ReadDiscGenres(record.Get());
    } else if (pick == kTitles) {
        ReadDiscTitles(record.Get());
    } else {
        CDiscState state;
        ReadDiscState(record.Get(), &state);
    }
    return 0;
}
