#pragma once

// What a long decode calls between its steps, so that the panel stays alive meanwhile.
class CDecodeProgress {
public:
    virtual ~CDecodeProgress() = default;
    // done of total steps are behind; false cancels the decode.
    virtual bool Continue(int /*done*/, int /*total*/) { return true; }
};

// 1 while a picture decode with progress runs; the main loop holds its queued tasks back then.
extern int g_nJpegDecodeBusy;
int IsJpegDecodeBusy();
