// A media server's query cache and a film genre with its films, as fuzz_mediarecords reads them:
// the fields in their stored order.
#include "common/memoryfile.h"
#include "fuzz/seeds.h"

namespace {

std::vector<std::uint8_t> Bytes(CMemoryFile& file) { return {file.GetData(), file.GetData() + file.GetLength()}; }

void PutTexts(CMemoryFile& file, std::initializer_list<const char*> texts) {
    for (const char* text : texts) file.WriteString(CQMString(text));
}

void PutInts(CMemoryFile& file, std::initializer_list<int> values) {
    for (int value : values) file.WriteInt(value);
}

}  // namespace

void WriteMediaRecordSeeds(const std::filesystem::path& root) {
    // Two browse entries: positions, text, key, parent key, artist, then media id, version,
    // duration, picture id, title number and count.
    CMemoryFile cache;
    cache.WriteInt(2);
    PutInts(cache, {0, 1, 2});
    PutTexts(cache, {"Blue\tTrain", "key0", "parent0", "Coltrane"});
    PutInts(cache, {1000, 3, 215, 77, 9, 12});
    PutInts(cache, {5, 6, 7});
    PutTexts(cache, {"Kind of Blue", "key5", "", "Davis"});
    PutInts(cache, {1005, 3, 0, 0, 0, 0});
    WriteSeed(root, "mediarecords", "cache", Bytes(cache));

    // A genre (id, name, second number) with one film of one title of two chapters.
    CMemoryFile genre;
    genre.WriteInt(2);
    PutTexts(genre, {"Western"});
    PutInts(genre, {14, 1});
    PutTexts(genre, {"Rio Bravo"});
    PutInts(genre, {1, 1, 2, 0});
    PutTexts(genre, {"UID", "M2"});
    PutInts(genre, {102, 2, -2, 3});
    PutTexts(genre, {"/covers/7.jpg"});
    PutInts(genre, {1, 1, 2});
    for (const char* chapter : {"Opening", "Jail"}) {
        genre.WriteInt(0);
        PutTexts(genre, {chapter});
    }
    WriteSeed(root, "mediarecords", "genre", Bytes(genre));
}
