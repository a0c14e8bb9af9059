#pragma once

// The format a camera keeps of the frames it hands its viewers: whether their pictures are gray.
struct CFrameFormat {
    int nGrayscale = 0;
};
