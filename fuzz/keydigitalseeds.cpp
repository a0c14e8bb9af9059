// The MSW switch's group reports, in pieces each led by its length: reports of both groups,
// short ones, noise.
#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

void WriteKeyDigitalSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "keydigitaldrv_reports", "reports", Chunked("xxUU123401UU567802UU0000UU9999040000U1", 5));
}
