// The studio's renders, in the background: each snapshot of the scene is rendered by the
// program itself in a process of its own (`velorin render`, on every core), first coarse and
// then at full size; a newer snapshot stops the full pass of a render it made stale, and
// waits for a coarse pass under way, so that a drag shows images as it goes. The renderer
// never shares memory with the panels: it reads the snapshot's scene file.
#pragma once

#include "app/studio/studio_session.h"

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

/// One finished image or a step of progress, for the page.
struct RenderEvent {
    /// Counts the snapshots handed over, from 1.
    std::uint64_t generation = 0;
    /// 0 for the coarse pass, 1 for the full one.
    int pass = 0;
    /// 0 to 100.
    int percent = 0;
    /// The pass's image is ready (Latest gives it).
    bool done = false;
    /// Why the pass failed; empty when it did not.
    std::string error;
};

struct RenderedImage {
    std::uint64_t generation = 0;
    int pass = 0;
    /// A PNG file.
    std::vector<unsigned char> png;
};

class RenderWorker {
public:
    /// Renders with `program` (the velorin executable) and `module`; `listener` hears of each
    /// event, on the worker's thread.
    RenderWorker(std::string program, std::string module,
                 std::function<void(const RenderEvent&)> listener);
    /// Stops the render under way and the worker.
    ~RenderWorker();
    RenderWorker(const RenderWorker&) = delete;
    RenderWorker& operator=(const RenderWorker&) = delete;

    /// Renders `job` next, once the coarse pass under way (if any) is done, stopping the full
    /// pass under way; returns its generation. A snapshot still waiting is replaced.
    std::uint64_t Submit(RenderJob job);
    /// The last image finished, if any.
    std::optional<RenderedImage> Latest() const;

    /// The arguments of `velorin` that render pass `pass` of `job` from standard input to a
    /// PNG on standard output: a quarter of the size with one sample, then the whole.
    std::vector<std::string> PassArguments(const RenderJob& job, int pass) const;

private:
    void Run();
    /// Renders one pass; FALSE when a newer job or the end stopped it.
    bool RenderPass(const RenderJob& job, std::uint64_t generation, int pass);
    bool Stale(std::uint64_t generation);

    const std::string program_;
    const std::string module_;
    const std::function<void(const RenderEvent&)> listener_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<RenderJob> next_;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
    std::optional<RenderedImage> latest_;
    /// Written to whenever the render under way may have gone stale.
    int wakeFds_[2] = {-1, -1};
    std::thread thread_;
};
