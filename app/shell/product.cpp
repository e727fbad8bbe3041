/*
 * Reads the product's switches afresh for each Product, and picks the list's first mode from the
 * stored number or the product's default.
 */
#include "shell/product.h"

#include "framework/wkproductinfo.h"
#include "shell/settings.h"
#include "view/zvvideoview.h"

Product::Product()
    : videoInput(WkProductInfo::isSwitchOn("enableVideoInput")), dvdInput(WkProductInfo::isSwitchOn("enableDVDInput")),
      bdInput(WkProductInfo::isSwitchOn("enableBDInput")), audioOnly(WkProductInfo::isSwitchOn("isOnlyAudioOutput")),
      editing(!WkProductInfo::isSwitchOn("notEnableEdit")), cudaControls(WkProductInfo::isSwitchOn("showCUDAControls")),
      atiControls(WkProductInfo::isSwitchOn("showATIControls")),
      viewModeSwitch(WkProductInfo::isSwitchOn("switchVideoShowMode"))
{}

bool startsInListMode()
{
    constexpr int thumbnailMode = 3; // Valid in the settings, and shown as a report.
    const int stored = readVideoViewShowMode();
    // A stored 4 is out of range, so the product's default decides, as it does for every stored
    // number when the product has no mode switch.
    const bool remembered = Product().viewModeSwitch && stored >= ZvVideoView::ViewMode_List && stored <= thumbnailMode;
    return (remembered ? stored : WkProductInfo::intParam("defaultVideoShowMode")) == ZvVideoView::ViewMode_List;
}
