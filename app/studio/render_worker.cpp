#include "app/studio/render_worker.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

/// How much smaller the coarse pass is on each side.
constexpr int COARSE_FACTOR = 4;

/// A pipe whose ends close across exec; FALSE when the system has none to give.
bool MakePipe(int fds[2]) {
    return pipe2(fds, O_CLOEXEC) == 0;
}

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

/// Writes all of `bytes`; FALSE when the reader went away.
bool WriteAll(int fd, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

/// The percentage a progress line of the renderer tells ("Rendering 640x480: 30 % (..."), or
/// -1 for another line.
int PercentOf(const std::string& line) {
    if (line.rfind("Rendering ", 0) != 0) return -1;
    std::size_t colon = line.find(": ");
    if (colon == std::string::npos) return -1;
    int percent = 0;
    std::size_t i = colon + 2;
    if (i >= line.size() || line[i] < '0' || line[i] > '9') return -1;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        percent = std::min(100, percent * 10 + (line[i] - '0'));
    return percent;
}

} // namespace

RenderWorker::RenderWorker(std::string program, std::string module,
                           std::function<void(const RenderEvent&)> listener)
    : program_(std::move(program)), module_(std::move(module)), listener_(std::move(listener)) {
    if (!MakePipe(wakeFds_)) wakeFds_[0] = wakeFds_[1] = -1;
    if (wakeFds_[0] >= 0) fcntl(wakeFds_[0], F_SETFL, O_NONBLOCK);
    thread_ = std::thread([this] { Run(); });
}

RenderWorker::~RenderWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (wakeFds_[1] >= 0) (void)!write(wakeFds_[1], "x", 1);
    thread_.join();
    CloseFd(wakeFds_[0]);
    CloseFd(wakeFds_[1]);
}

std::uint64_t RenderWorker::Submit(RenderJob job) {
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        next_ = std::move(job);
        generation = ++generation_;
    }
    wake_.notify_all();
    if (wakeFds_[1] >= 0) (void)!write(wakeFds_[1], "x", 1);
    return generation;
}

std::optional<RenderedImage> RenderWorker::Latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

bool RenderWorker::Stale(std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    return stopping_ || generation_ != generation;
}

std::vector<std::string> RenderWorker::PassArguments(const RenderJob& job, int pass) const {
    const bool coarse = pass == 0;
    int width = coarse ? std::max(1, job.width / COARSE_FACTOR) : job.width;
    int height = coarse ? std::max(1, job.height / COARSE_FACTOR) : job.height;
    std::vector<std::string> args = {program_,
                                     "render",
                                     "-",
                                     "-o",
                                     "-",
                                     "--module",
                                     module_,
                                     "--width",
                                     std::to_string(width),
                                     "--height",
                                     std::to_string(height),
                                     "--time",
                                     std::to_string(job.time)};
    if (coarse) args.insert(args.end(), {"--samples", "1"});
    // The studio read the scene already, refusing or accepting its losses then; a picture its
    // bitmaps could not read then must not fail every render of the snapshot now.
    args.push_back("--lenient");
    return args;
}

void RenderWorker::Run() {
    for (;;) {
        RenderJob job;
        std::uint64_t generation;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || next_.has_value(); });
            if (stopping_) return;
            job = std::move(*next_);
            next_.reset();
            generation = generation_;
        }
        for (int pass = 0; pass < 2; ++pass)
            if (!RenderPass(job, generation, pass)) break;
    }
}

bool RenderWorker::RenderPass(const RenderJob& job, std::uint64_t generation, int pass) {
    auto fail = [&](const std::string& why) {
        listener_({generation, pass, 0, false, why});
        return false;
    };
    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
    auto closeAll = [&] {
        for (int* fds : {in, out, err}) CloseFd(fds[0]), CloseFd(fds[1]);
    };
    if (!MakePipe(in) || !MakePipe(out) || !MakePipe(err)) {
        closeAll();
        return fail(std::string("cannot start the renderer: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // The server's sockets stay with the server.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::vector<std::string> args = PassArguments(job, pass);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    CloseFd(in[0]);
    CloseFd(out[1]);
    CloseFd(err[1]);
    if (spawned != 0) {
        closeAll();
        return fail(std::string("cannot start the renderer: ") + std::strerror(spawned));
    }
    // The renderer reads the whole scene before it writes anything, so this cannot fill both
    // pipes; one that has died already has nothing more to say than its exit.
    WriteAll(in[1], job.sceneFile);
    CloseFd(in[1]);

    std::vector<unsigned char> png;
    std::string errText, lastLine;
    bool stale = false;
    char buffer[65536];
    while (out[0] >= 0 || err[0] >= 0) {
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        if (poll(fds, 3, -1) < 0 && errno != EINTR) break;
        if (fds[2].revents) {
            while (read(wakeFds_[0], buffer, sizeof buffer) > 0) {
            }
            // A coarse pass is short and always finished: during a drag every step makes the
            // render before it stale, and stopping those would show nothing until the drag
            // rests. The full pass of a stale snapshot is stopped.
            if (pass > 0 && Stale(generation)) {
                stale = true;
                break;
            }
        }
        for (int k = 0; k < 2; ++k) {
            int& fd = k == 0 ? out[0] : err[0];
            if (fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                CloseFd(fd);
                continue;
            }
            if (k == 0) {
                png.insert(png.end(), buffer, buffer + n);
                continue;
            }
            errText.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; (end = errText.find('\n')) != std::string::npos;) {
                std::string line = errText.substr(0, end);
                errText.erase(0, end + 1);
                if (int percent = PercentOf(line); percent >= 0)
                    listener_({generation, pass, percent, false, ""});
                else if (!line.empty())
                    lastLine = line;
            }
        }
    }
    if (stale) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    closeAll();
    if (stale) return false;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return fail(lastLine.empty() ? "the renderer stopped" : lastLine);
    {
        std::lock_guard lock(mutex_);
        latest_ = RenderedImage{generation, pass, std::move(png)};
    }
    listener_({generation, pass, 100, true, ""});
    return !Stale(generation);
}
