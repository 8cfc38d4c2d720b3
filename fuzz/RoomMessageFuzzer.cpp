// The room server's decoder and room logic on any traffic: the input is a sequence of messages, each
// a peer byte, a two-byte length and that many bytes. Nothing crashes, and everything the server
// sends is something it would accept itself.

#include "engine/core/Log.h"
#include "packages/netsdk/RoomCore.h"
#include "packages/netsdk/WireFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

class CheckingTransport : public netsdk::ServerTransport {
public:
    void Send(std::uint32_t, const netsdk::Bytes& message, netsdk::Delivery) override {
        if (!netsdk::Decode(message)) {
            std::abort();
        }
    }
    void Disconnect(std::uint32_t peer) override { gone.insert(peer); }
    std::set<std::uint32_t> gone;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    if (const auto message = netsdk::Decode(data, size)) {
        // What decodes must encode to something that decodes again.
        if (!netsdk::Decode(netsdk::Encode(*message))) {
            std::abort();
        }
    }
    double now = 0.0;
    CheckingTransport transport;
    netsdk::RoomRules rules;
    rules.clock = [&now] { return now; };
    netsdk::RoomCore core(transport, rules);
    constexpr std::uint32_t kPeers = 4;
    for (std::uint32_t peer = 1; peer <= kPeers; ++peer) {
        core.OnConnect(peer, "10.0.0." + std::to_string(peer) + ":5000");
    }
    std::size_t at = 0;
    while (at + 3 <= size) {
        const std::uint32_t peer = 1 + data[at] % (kPeers + 1);
        const std::size_t length =
            static_cast<std::size_t>(data[at + 1]) | (static_cast<std::size_t>(data[at + 2]) << 8);
        at += 3;
        const std::size_t take = std::min(length, size - at);
        core.OnReceive(peer, data + at, take);
        at += take;
        now += 0.01;
        core.Tick();
    }
    for (std::uint32_t peer = 1; peer <= kPeers; ++peer) {
        core.OnDisconnect(peer);
    }
    return 0;
}
