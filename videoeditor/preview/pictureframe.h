#pragma once

#include "mediabridge/ciinput.h"
#include "mediabridge/cooutput.h"
#include "widgetry/wkvideoviewer.h"

/// The size of a picture and the aspect at which it is displayed.
struct PictureFrame
{
    QSize size{0, 0};
    int aspectNum = 0;
    int aspectDen = 0;

    static PictureFrame ofSource(const CIInput &input)
    {
        const AVFileMediaInfo &info = input.mediaInfo;
        return {QSize(info.width, info.height), info.displayAspectNum, info.displayAspectDen};
    }

    /// The output's frame, or the source's for an output that is audio-only or keeps the source's size.
    static PictureFrame ofOutput(const CIInput &input, const COOutput &output)
    {
        if (output.audioOnly || output.keepsSourceSize())
            return ofSource(input);
        return {QSize(output.width, output.height), output.aspectNum, output.aspectDen};
    }

    bool hasAspect() const { return aspectNum > 0 && aspectDen > 0; }

    /// How many times wider than high a pixel is displayed.
    double pixelAspect() const
    {
        return hasAspect() && !size.isEmpty() ? double(size.height()) * aspectNum / (double(size.width()) * aspectDen)
                                              : 1;
    }
};

/// How a viewer lays out the two views of a 3D mode. An anaglyph is an ordinary picture to it.
struct ScreenLayout3D
{
    explicit ScreenLayout3D(Mode3D mode)
        : topBottom(mode == Mode3D::TopBottom || mode == Mode3D::TopBottomHalf),
          half(mode == Mode3D::SideBySideHalf || mode == Mode3D::TopBottomHalf),
          is3D(topBottom || half || mode == Mode3D::SideBySide)
    {}

    bool topBottom;
    bool half;
    bool is3D;
};

/// Announces pictures of this size and 3D mode to the viewer.
inline void announceVideo(WkVideoViewer &viewer, const QSize &size, Mode3D mode)
{
    const ScreenLayout3D layout(mode);
    viewer.setInputVideo(size, layout.is3D, layout.topBottom, layout.half);
}

/// The same for the size at which the frame fills the viewer, which is the answer.
inline QSize prepareViewer(WkVideoViewer &viewer, const PictureFrame &frame, Mode3D mode)
{
    const QSize size = viewer.calcVideoHint(frame.size, frame.aspectNum, frame.aspectDen);
    announceVideo(viewer, size, mode);
    return size;
}
