#pragma once

class CLibraryPage;

// Shows the page's popup (the genres random play draws from, or what to add to a playlist)
// over the screen below the top bar, zooming out of the page; the main window deletes it when
// it closes. The pages without levels of their own open it when their menu entry is tapped
// again, the one gesture that means nothing else on them.
void OpenLibraryPopup(CLibraryPage* page);
