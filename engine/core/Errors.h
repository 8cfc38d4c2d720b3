#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Raised when code dereferences a reference whose target was destroyed or never set. The
/// engine's dispatcher catches it around every callback, logs it and carries on.
class MissingReferenceError : public std::runtime_error {
public:
    explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine
