#pragma once

#include "mediabridge/ciinput.h"

#include <QSize>
#include <QStringList>

namespace Engine {

bool isStereo(Mode3D mode);
/// The size of the frame that holds both eyes of a picture.
QSize packedSize(QSize picture, Mode3D mode);

/// Makes two eyes of a picture without subsampled colour and joins them. The half-size layouts come
/// out at full size, to be scaled to packedSize().
QStringList stereoFilters(const AVVideo3D &settings, QSize picture, const QString &toRgb);

} // namespace Engine
