#pragma once

/// The product switches that shape the main window and its pages, as they are at construction.
struct Product
{
    Product();

    int inputKinds() const { return int(videoInput) + int(dvdInput) + int(bdInput); }
    /// An edition with one kind of input that only writes sound.
    bool isPlainAudioConverter() const { return audioOnly && inputKinds() == 1; }

    bool videoInput;
    bool dvdInput;
    bool bdInput;
    bool audioOnly;
    bool editing;
    bool cudaControls;
    bool atiControls;
    bool viewModeSwitch;
};

/// Whether the list starts in list mode rather than in report mode.
bool startsInListMode();
