// `velorin studio`'s web server: the page's files, its requests handed to the host's
// user-interface thread one at a time, the renders pushed to it as server-sent events, on
// 127.0.0.1 only, for the holder of the token alone.
//
//   GET  /?token=T                the page (its files carry the token on)
//   GET  /api/state               the state the page draws, with "render": the generation
//                                 of the render that shows it (0 for none)
//   POST /api/ROUTE               a request of StudioSession::Handle, as JSON; its answer
//                                 has "render" too
//   GET  /api/events              server-sent events: "render" {generation, pass, percent,
//                                 done, error}
//   GET  /render.png              the last image rendered
//   GET  /api/bitmap?panel=P&page=N&control=K
//                                 the picture of the page's K-th control, as PNG
//   POST /api/quit                stops the studio
#pragma once

#include "app/studio/event_hub.h"
#include "app/studio/render_worker.h"
#include "app/studio/studio_access.h"
#include "app/studio/studio_session.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

struct StudioOptions {
    /// 0 for any free port.
    int port = 0;
    /// The program and module the renders run with; no renders when the program is empty.
    std::string program;
    std::string module;
    /// How long the page may be gone (a reload, say) before the studio stops.
    std::chrono::milliseconds pageGrace{3000};
};

/// The largest request body taken: a page's request is a few hundred bytes.
inline constexpr std::size_t MAX_STUDIO_BODY = 64 * 1024;

class StudioServer {
public:
    /// Listens on 127.0.0.1 at the options' port with a new token; throws AppError when the
    /// port cannot be had.
    StudioServer(StudioSession& session, const StudioOptions& options);
    /// Stops listening and rendering.
    ~StudioServer();
    StudioServer(const StudioServer&) = delete;
    StudioServer& operator=(const StudioServer&) = delete;

    int Port() const { return access_.port; }
    const std::string& Token() const { return access_.token; }
    /// "http://127.0.0.1:PORT/?token=T", for a person to open.
    std::string Address() const;

    /// The host's loop, on the calling thread (which must be the one that loaded the scene):
    /// answers the page's requests one at a time and hands each new state to the renderer,
    /// until Quit, or until the page has been gone for the grace time.
    void Run();
    /// Ends Run; from any thread, a signal watcher's included.
    void Quit();

private:
    using Task = std::function<void()>;

    void Route();
    /// On the host's thread: hands the renderer the scene as it is now, if that changed, and
    /// returns the generation of the render that shows it.
    std::uint64_t SubmitRender();
    /// Runs `task` on the host's thread and waits for it; FALSE when the studio is stopping.
    bool OnHostThread(const Task& task);

    StudioSession& session_;
    StudioAccess access_;
    const std::chrono::milliseconds pageGrace_;
    EventHub events_;
    std::unique_ptr<RenderWorker> renderer_;
    /// The generation last submitted; the host's thread's alone.
    std::uint64_t rendering_ = 0;
    std::unique_ptr<httplib::Server> http_;
    std::thread listener_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Task>> tasks_;
    bool stopping_ = false;
};
