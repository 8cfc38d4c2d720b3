/*
 * Runs a room server inside the game when the host is a loopback address and its port can be
 * bound. The server and its frame hook come as a pair: both are set only after a successful start,
 * and the destructor undoes both.
 */
#include "EmbeddedRoomServer.h"

#include "engine/core/Log.h"

namespace app {

namespace {

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host.rfind("127.", 0) == 0;
}

} // namespace

EmbeddedRoomServer::~EmbeddedRoomServer() {
    if (server_) {
        // The hook goes first because it uses server_ through this object. The world must
        // therefore outlive it.
        world_.RemovePhaseHook(hook_);
        server_->Stop();
    }
}

bool EmbeddedRoomServer::StartIfNoneAnswers(const std::string& host, int port) {
    if (!IsLoopback(host)) {
        engine::Log::Info("Multiplayer uses the room server at {}:{}", host, port);
        return false;
    }
    netsdk::RoomServerOptions options;
    options.bindAddress = host == "localhost" ? "127.0.0.1" : host;
    options.port = static_cast<std::uint16_t>(port);
    auto server = std::make_unique<netsdk::RoomServer>(options);
    // The port is held by whatever server already listens there, so failing to bind means one answers.
    if (!server->Start()) {
        engine::Log::Info("A room server already answers on {}:{}; the game joins it", options.bindAddress,
                          port);
        return false;
    }
    server_ = std::move(server);
    hook_ = world_.AddPhaseHook(engine::FramePhase::Input, [this] { server_->Service(0); });
    engine::Log::Info("No room server answered on {}:{}, so the game serves one itself", options.bindAddress,
                      port);
    return true;
}

} // namespace app
