/*
 * Runs the room server as a program of its own: it reads the address and port, serves until SIGINT
 * or SIGTERM arrives, then logs its totals and stops.
 */
#include "engine/core/Log.h"
#include "packages/netsdk/RoomServer.h"

#include <CLI/CLI.hpp>

#include <csignal>

namespace {

// Set by the handler and read between Service calls, so the shutdown itself runs in main and not
// inside the handler.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Room server of the firefighting game"};
    netsdk::RoomServerOptions options;
    app.add_option("--bind", options.bindAddress, "IP address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "UDP port to listen on (0 picks a free one)")
        ->capture_default_str();
    // This macro returns from main by itself on a parse error or --help.
    CLI11_PARSE(app, argc, argv);

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    netsdk::RoomServer server(options);
    if (!server.Start()) {
        return 1;
    }
    while (stopRequested == 0) {
        server.Service(50);
    }
    const netsdk::ServerStats& stats = server.stats();
    engine::Log::Info("roomserver: stopping after {} connects, {} joins, {} relayed, {} dropped",
                      stats.connects, stats.joins, stats.relayed, stats.dropped());
    server.Stop();
    return 0;
}
