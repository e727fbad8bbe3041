/*
 * Turns decoded frames into preview images through filter chains: an edited one, and an unedited
 * one if a source size is given. The constructor builds the unedited chain once and leaves the
 * edited one to setEdits(), so render() finds it ready. snapshot() uses a chain of its own.
 */
#include "preview/renderer.h"

namespace Engine {
namespace {

/// The images are small; the decoder has more use for the processors.
constexpr int filterThreads = 2;

QSize orElse(QSize size, QSize fallback)
{
    // A size is empty when either side is zero or less; an empty fallback still gives at least
    // 1x1.
    return size.isEmpty() ? fallback.expandedTo({1, 1}) : size;
}

} // namespace

PreviewRenderer::PreviewRenderer(const PreviewSetup &setup, const Stream &stream) : m_setup(setup), m_stream(stream)
{
    if (!setup.sourceSize.isEmpty()) {
        m_original.emplace(PictureTarget::image(setup.sourceSize), Edits::stretching(), stream.orientation,
                           filterThreads);
    }
    setEdits(setup.edits);
}

void PreviewRenderer::setEdits(const Edits &edits)
{
    // The target is built for one stereo mode, so only a change of mode needs a new chain.
    const bool keepsTarget = m_render && edits.stereo.mode == m_edits.stereo.mode;
    m_edits = edits;
    if (keepsTarget) {
        m_render->setEdits(edits);
        return;
    }
    const QSize size = orElse(m_setup.renderSize, m_stream.displayedSize());
    m_render.emplace(PictureTarget::image(size, edits.stereo.mode), edits, m_stream.orientation, filterThreads);
}

Result<PreviewFrame> PreviewRenderer::render(const AVFrame &frame, const SubtitleCues &cues)
{
    const auto render = m_render->renderImage(frame, cues);
    if (!render)
        return render.failure();
    const auto original = m_original ? m_original->renderImage(frame) : QImage();
    if (!original)
        return original.failure();
    return PreviewFrame{*original, *render};
}

Result<QImage> PreviewRenderer::snapshot(const AVFrame &frame, const SubtitleCues &cues) const
{
    // The size is the source's, so the pixels keep the source's shape too.
    const QSize source = orElse(m_stream.displayedSize(), m_setup.snapshotSize);
    PictureTarget target = PictureTarget::image(orElse(m_setup.snapshotSize, source), m_edits.stereo.mode);
    // For 720x576 with pixels of 16:15 this gives 16/15 * 720 / 576 = 1.33, whatever the
    // snapshot's size.
    target.displayAspect = av_q2d(m_stream.displayedPixelAspect()) * source.width() / source.height();
    return PictureChain(target, m_edits, m_stream.orientation, filterThreads).renderImage(frame, cues);
}

} // namespace Engine
