#pragma once

#include "source/stream.h"

namespace Engine {

/// An opened decoder for packets whose times are in ticks.
Result<CodecContextPtr> openDecoder(const Stream &stream, int threads);

/// Decodes picture or sound, going on past damage. Used by one thread at a time.
class Decoder
{
public:
    /// Gives null at the end.
    using PacketSupply = std::function<Result<PacketPtr>()>;

    static Result<Decoder> open(const Stream &stream, int threads, Log log);

    /// Null at the end. Fails there if not one of the packets could be decoded.
    Result<FramePtr> next(const PacketSupply &supply);
    /// After a seek. Frames before the time may be left out when no other frame depends on them.
    void restart(double wantedFrom);

private:
    Decoder(CodecContextPtr context, Log log) : m_context(std::move(context)), m_log(std::move(log)) {}
    void send(const AVPacket *packet);
    void reportDamage();
    QString streamName() const;

    CodecContextPtr m_context;
    Log m_log;
    int64_t m_wantedFrom = INT64_MIN;
    int64_t m_packetCount = 0;
    int m_errorsInARow = 0;
    bool m_draining = false;
    bool m_gaveFrame = false;
    bool m_damageReported = false;
};

} // namespace Engine
