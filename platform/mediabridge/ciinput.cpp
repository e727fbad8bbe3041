/*
 * Fills a conversion input with defaults for a source file: its full length and picture, full
 * volume, and the first audio track.
 */
#include "mediabridge/ciinput.h"

#include "mediabridge/sourcepath.h"

bool initInput(CIInput &input, const QString &path, const AVFileMediaInfo &info)
{
    input.mediaInfo = info;
    input.editKinds = defaultEditKinds;
    input.effect = {0, 0, 0, 0, fullVolume, info.interlaced};
    input.trimOffset = 0;
    input.trimStart = 0;
    input.trimLength = info.duration;
    input.crop = {0, 0, info.width, info.height};
    input.zoomMode = ZoomMode::Letterbox;
    input.watermark.file = nullptr;
    input.watermark.transparency = defaultTransparency;
    input.video3D = {};
    // A kind of stream that the source lacks is marked with noTrack, and subtitles start switched
    // off.
    input.videoStream = info.hasVideo ? info.videoStreamId : noTrack;
    input.audioTrack = info.audioCount > 0 ? info.audio[0].trackIndex : noTrack;
    input.subtitleTrack = noTrack;
    input.reserved2 = 0;
    // The result tells only of the path; the other fields are set either way.
    return setFieldPath(input.path, SourcePath::parse(path).toString());
}
