#pragma once

#include <string>

namespace attribution {

/// The attribution service bound to one API key. Connecting reports that the game was opened; a
/// client made for a malformed key reports nothing.
class AttributionClient {
public:
    explicit AttributionClient(bool keyAccepted) : keyAccepted_(keyAccepted) {}

    /// Reports an app open to the service.
    void Connect();
    bool keyAccepted() const { return keyAccepted_; }
    /// App opens reported so far.
    int opensReported() const { return opensReported_; }

private:
    bool keyAccepted_;
    int opensReported_ = 0;
};

} // namespace attribution
