#pragma once

#include <QImage>
#include <QString>

/// What the engine can do on this machine. Any thread may ask; the answers are cached.
class MediaBridge
{
public:
    MediaBridge() = delete;

    /// An NVENC encoder opens.
    static bool isCUDASystemSupported();
    /// A VAAPI encoder opens on an AMD card.
    static bool isATISystemSupported();
    /// There is an AMD card, whatever its driver can do.
    static bool isATIHardwareSupported();
    /// The engine can encode with this video codec.
    static bool isCPVideoCodecExist(const QString &codec);
    /// A picture file, also of a kind that Qt cannot read, as a watermark is read; null when it cannot be read.
    static QImage readPicture(const QString &path);
};
