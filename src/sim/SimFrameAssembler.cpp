/*
 * Collects characters into buffer_, which is empty outside a frame; only a CR arriving while
 * buffer_ holds a fragment begun by "@" yields a frame.
 */
#include "sim/SimFrameAssembler.h"

#include "sim/SimFrameCodec.h"

std::optional<QByteArray> SimFrameAssembler::Push(char c) {
    if (c == '@') {
        buffer_ = QByteArray(1, c);
        buffer_.reserve(SimFrameCodec::kFrameLength);
        return std::nullopt;
    }
    if (buffer_.isEmpty()) return std::nullopt;
    buffer_.append(c);
    if (c == '\r') {
        QByteArray frame = buffer_;
        buffer_.clear();
        return frame;
    }
    if (buffer_.size() >= SimFrameCodec::kFrameLength) buffer_.clear();
    return std::nullopt;
}
