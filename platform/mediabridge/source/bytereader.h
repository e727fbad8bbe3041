#pragma once

#include "framework/result.h"

#include <span>

namespace Engine {

/// The bytes that a Demuxer takes apart. Used by one thread at a time.
class ByteReader
{
public:
    virtual ~ByteReader() = default;

    /// How much of the buffer was filled; 0 at the end. A Failure fails whoever reads the source.
    virtual Result<qint64> read(std::span<char> buffer) = 0;

    /// A reader without a size is read straight through and never asked to seek.
    virtual std::optional<qint64> size() const { return std::nullopt; }
    virtual bool seek(qint64 /*position*/) { return false; }
};

} // namespace Engine
