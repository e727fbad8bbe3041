#pragma once

#include "filter/picturechain.h"
#include "preview/setup.h"

namespace Engine {

/// Makes a preview's images of decoded frames. Used by one thread.
class PreviewRenderer
{
public:
    PreviewRenderer(const PreviewSetup &setup, const Stream &stream);

    void setEdits(const Edits &edits);
    Result<PreviewFrame> render(const AVFrame &frame, const SubtitleCues &cues);
    Result<QImage> snapshot(const AVFrame &frame, const SubtitleCues &cues) const;

private:
    const PreviewSetup &m_setup;
    const Stream &m_stream;
    Edits m_edits;
    std::optional<PictureChain> m_original;
    std::optional<PictureChain> m_render;
};

} // namespace Engine
