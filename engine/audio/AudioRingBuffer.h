#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

/// A fixed-size queue of samples between exactly one writer thread and one reader thread, without
/// locks: the game thread writes mixed sound, the device thread reads it.
class AudioRingBuffer {
public:
    /// Holds up to `capacity` samples (at least 1).
    explicit AudioRingBuffer(std::size_t capacity);

    /// Writer side: appends as many of the `count` samples as fit; returns how many were taken.
    std::size_t Write(const float* samples, std::size_t count);
    /// Reader side: takes up to `count` of the oldest samples into `out`; returns how many.
    std::size_t Read(float* out, std::size_t count);

    /// Samples waiting to be read (exact on the reader side, a lower bound on the writer side).
    std::size_t available() const;
    /// Room left for writing (exact on the writer side, a lower bound on the reader side).
    std::size_t space() const;
    std::size_t capacity() const { return data_.size(); }

private:
    std::vector<float> data_;
    // Both count up forever; their difference is the fill level and their remainder the slot.
    std::atomic<std::size_t> written_{0};
    std::atomic<std::size_t> read_{0};
};

} // namespace engine
