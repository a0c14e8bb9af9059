/*
 * Supplies the base tab's highlight, which starts below the label band: a 40 pixel band on a 200
 * pixel tile leaves y 40, height 160.
 */
#include "brevant/frame/maintab.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"

CQMRect CMainTab::GetHighlightRect(const CQMRect& tile) {
    const int label = GetLabelHeight();
    return {tile.x, tile.y + label, tile.width, tile.height - label};
}

int CMainTab::GetHighlightRadius() { return CTheme::CurrentMetric(16); }

std::unique_ptr<CDIBDC> CMainTab::MakeHighlightImage(CDIBDC*, int) { return nullptr; }
