#pragma once

#include "engine/core/World.h"
#include "packages/attribution/AttributionClient.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace attribution {

/// The attribution service of the current world: one client per API key.
class Attribution : public engine::WorldService {
public:
    explicit Attribution(engine::World&) {}

    /// The client for `apiKey`, made on first use. A key that is not 32 upper-case letters and digits
    /// is refused with one log line that does not show it; its client reports nothing.
    static AttributionClient& GetInstance(const std::string& apiKey);
    /// True for 32 upper-case letters and digits.
    static bool IsValidApiKey(std::string_view apiKey);

private:
    std::map<std::string, std::unique_ptr<AttributionClient>> clients_;
};

} // namespace attribution
