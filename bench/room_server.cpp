#include "engine/core/Log.h"
#include "packages/netsdk/RoomCore.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

/// Counts what the server would put on the wire.
class CountingTransport : public netsdk::ServerTransport {
public:
    void Send(std::uint32_t, const netsdk::Bytes& message, netsdk::Delivery) override {
        ++messages;
        bytes += message.size();
    }
    void Disconnect(std::uint32_t) override {}
    std::uint64_t messages = 0;
    std::uint64_t bytes = 0;
};

void Deliver(netsdk::RoomCore& core, std::uint32_t peer, const netsdk::Message& message) {
    // The core is handed a pointer into this local buffer, which is valid only until the call
    // returns.
    const netsdk::Bytes bytes = netsdk::Encode(message);
    core.OnReceive(peer, bytes.data(), bytes.size());
}

/// `rooms` rooms of `players` each; every player owns one streaming avatar. Each benchmark
/// iteration is one tenth of a second: every player sends one pose update, as at 10 Hz.
void RelayPoses(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int rooms = static_cast<int>(state.range(0));
    const int players = static_cast<int>(state.range(1));
    double now = 0.0;
    CountingTransport transport;
    netsdk::RoomRules rules;
    rules.clock = [&now] { return now; };
    netsdk::RoomCore core(transport, rules);

    std::vector<netsdk::Bytes> updates;
    std::uint32_t peer = 1;
    for (int room = 0; room < rooms; ++room) {
        for (int player = 0; player < players; ++player, ++peer) {
            // One address per player, as real players connect from their own machines.
            core.OnConnect(peer, "10.0." + std::to_string(peer / 256) + "." + std::to_string(peer % 256));
            netsdk::Message hello;
            hello.type = netsdk::MessageType::Hello;
            hello.text = "v1";
            hello.nickname = "Player" + std::to_string(peer);
            Deliver(core, peer, hello);
            netsdk::Message enter;
            if (player == 0) {
                enter.type = netsdk::MessageType::CreateRoom;
                enter.text = "Room" + std::to_string(room);
                enter.maxPlayers = static_cast<std::uint8_t>(players);
            } else {
                enter.type = netsdk::MessageType::JoinRandom;
            }
            Deliver(core, peer, enter);
            const std::uint32_t viewId =
                static_cast<std::uint32_t>(player + 1) * netsdk::kViewIdsPerActor + 1;
            netsdk::Message spawn;
            spawn.type = netsdk::MessageType::Instantiate;
            spawn.viewId = viewId;
            spawn.text = "Firefighter";
            Deliver(core, peer, spawn);
            netsdk::Message pose;
            pose.type = netsdk::MessageType::Stream;
            pose.viewId = viewId;
            pose.values = {engine::Vector3{1.0f * player, 0.0f, 2.0f * room}, engine::Quaternion{1, 0, 0, 0}};
            updates.push_back(netsdk::Encode(pose));
        }
    }
    if (core.roomCount() != rooms) {
        state.SkipWithError("rooms were not set up");
        return;
    }

    const std::uint64_t relayedBefore = core.stats().relayed;
    for (auto _ : state) {
        now += 0.1;
        for (std::size_t i = 0; i < updates.size(); ++i) {
            core.OnReceive(static_cast<std::uint32_t>(i + 1), updates[i].data(), updates[i].size());
        }
    }
    if (core.stats().dropped() != 0) {
        state.SkipWithError("updates were dropped");
        return;
    }
    const double relayed = static_cast<double>(core.stats().relayed - relayedBefore);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(updates.size()));
    // One iteration stands for 0.1 s of play: relayed messages per second of play, and the share of
    // one core the relay needs for it is the iteration time over 100 ms.
    state.counters["relayed_per_play_second"] = relayed / (static_cast<double>(state.iterations()) * 0.1);
    state.counters["relayed_per_cpu_second"] = benchmark::Counter(relayed, benchmark::Counter::kIsRate);
    engine::Log::SetConsoleEnabled(true);
}

BENCHMARK(RelayPoses)->Args({1, 20})->Args({50, 20})->ArgNames({"rooms", "players"});

} // namespace
