/*
 * Passes floats from one thread to another through a fixed array and two running counters. Each
 * side stores only its own counter and loads the other's. The release store comes after the
 * copying, so the acquire load that sees it also sees the filled or freed slots.
 */
#include "engine/audio/AudioRingBuffer.h"

#include <algorithm>

namespace engine {

// One slot at least keeps the remainders in Write and Read from dividing by zero.
AudioRingBuffer::AudioRingBuffer(std::size_t capacity) : data_(std::max<std::size_t>(capacity, 1), 0.0f) {}

std::size_t AudioRingBuffer::Write(const float* samples, std::size_t count) {
    const std::size_t written = written_.load(std::memory_order_relaxed);
    const std::size_t read = read_.load(std::memory_order_acquire);
    // With 8 slots, written 10 and read 5, 5 are queued, so at most 3 fit, in slots 2 to 4.
    const std::size_t n = std::min(count, data_.size() - (written - read));
    for (std::size_t i = 0; i < n; ++i) {
        data_[(written + i) % data_.size()] = samples[i];
    }
    written_.store(written + n, std::memory_order_release);
    return n;
}

std::size_t AudioRingBuffer::Read(float* out, std::size_t count) {
    const std::size_t read = read_.load(std::memory_order_relaxed);
    const std::size_t written = written_.load(std::memory_order_acquire);
    const std::size_t n = std::min(count, written - read);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = data_[(read + i) % data_.size()];
    }
    read_.store(read + n, std::memory_order_release);
    return n;
}

std::size_t AudioRingBuffer::available() const {
    // Read first: the reader only ever moves towards the writer, so this order never underflows.
    const std::size_t read = read_.load(std::memory_order_acquire);
    return written_.load(std::memory_order_acquire) - read;
}

std::size_t AudioRingBuffer::space() const {
    return data_.size() - available();
}

} // namespace engine
