#pragma once

// The side of a media link that the core asks for the album pictures of browse rows. A link
// that answers none keeps the core's behaviour.
class CAlbumArtHandler {
public:
    virtual ~CAlbumArtHandler() = default;
};
