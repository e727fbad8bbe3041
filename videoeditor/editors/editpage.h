#pragma once

/// The pages of the edit dialog.
enum EditPage : int {
    EditPage_None = 0,
    EditPage_3D = 1,
    EditPage_Crop = 2,
    EditPage_Effect = 3,
    EditPage_Watermark = 4,
    EditPage_Audio = 5,
};
