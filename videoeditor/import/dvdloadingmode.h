#pragma once

#include "framework/wkproductinfo.h"

/// The two of the three DVD loading modes that the product lets the user choose from.
struct DvdModeChoices
{
    enum Mode { TitleTable = 1, TitleSets = 2, ReadableTitles = 3 };

    Mode recommended;
    Mode alternative;
    /// They are called deep and fast, instead of navigator and parser.
    bool byDepth;

    static DvdModeChoices ofProduct()
    {
        switch (WkProductInfo::intParam("DVDLoadingModeType")) {
        case 2:
            return {ReadableTitles, TitleTable, true};
        case 3:
            return {ReadableTitles, TitleSets, false};
        default:
            return {TitleTable, TitleSets, false};
        }
    }

    /// The choice that stands for a stored mode.
    Mode offered(int stored) const
    {
        const bool deepOffered = recommended == ReadableTitles;
        const bool known = stored >= TitleTable && stored <= ReadableTitles;
        return stored == recommended || (deepOffered && known && stored != alternative) ? recommended : alternative;
    }
};
