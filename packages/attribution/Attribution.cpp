/*
 * Hands out one attribution client per API key from a map held by the current world, so another
 * world starts with clients of its own.
 */
#include "packages/attribution/Attribution.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace attribution {

bool Attribution::IsValidApiKey(std::string_view apiKey) {
    return apiKey.size() == 32 && std::all_of(apiKey.begin(), apiKey.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
           });
}

AttributionClient& Attribution::GetInstance(const std::string& apiKey) {
    auto& clients = engine::World::Current().Service<Attribution>().clients_;
    auto found = clients.find(apiKey);
    if (found == clients.end()) {
        const bool accepted = IsValidApiKey(apiKey);
        if (!accepted) {
            engine::Log::Error("Attribution refused an API key that is not 32 upper-case letters and digits; "
                               "app opens are not reported");
        }
        // A refused key is stored too, so its error is logged once and later calls find the same
        // silent client.
        found = clients.emplace(apiKey, std::make_unique<AttributionClient>(accepted)).first;
    }
    return *found->second;
}

} // namespace attribution
