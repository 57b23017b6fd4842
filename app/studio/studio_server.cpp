#include "app/studio/studio_server.h"

#include "app/base/app_error.h"
#include "app/studio/studio_page.h"

#include <httplib.h>
#include <sys/socket.h>

#include <charconv>
#include <future>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

/// How often a quiet event stream is written to, so that a page that has gone is noticed.
constexpr std::chrono::milliseconds EVENT_HEARTBEAT{1000};

void SetJson(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& why) {
    SetJson(res, status, {{"ok", false}, {"error", why}});
}

/// The token a request carries: in the address, or in a header for the page's own requests.
std::string TokenOf(const httplib::Request& req) {
    if (req.has_param("token")) return req.get_param_value("token");
    return req.get_header_value("X-Velorin-Token");
}

/// A render event as the page reads it: {generation, pass, percent, done[, error]}.
std::string RenderData(const RenderEvent& e) {
    Json event = {
        {"generation", e.generation}, {"pass", e.pass}, {"percent", e.percent}, {"done", e.done}};
    if (!e.error.empty()) event["error"] = e.error;
    return event.dump();
}

} // namespace

StudioServer::StudioServer(StudioSession& session, const StudioOptions& options)
    : session_(session), pageGrace_(options.pageGrace), http_(std::make_unique<httplib::Server>()) {
    access_.token = NewStudioToken();
    // httplib's default also sets SO_REUSEPORT, with which a second server could take the
    // same port and half of the page's requests; a port in use is refused instead.
    http_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const char* const HOST = "127.0.0.1";
    if (options.port == 0) {
        access_.port = http_->bind_to_any_port(HOST);
    } else {
        access_.port = options.port;
        if (!http_->bind_to_port(HOST, options.port)) access_.port = -1;
    }
    if (access_.port <= 0)
        throw AppError("velorin studio",
                       "cannot listen on 127.0.0.1" +
                           (options.port ? ":" + std::to_string(options.port) : std::string()) +
                           " (is another program using the port?)");
    if (!options.program.empty())
        renderer_ = std::make_unique<RenderWorker>(
            options.program, options.module,
            [this](const RenderEvent& e) { events_.Publish("render", RenderData(e)); });
    Route();
    listener_ = std::thread([this] { http_->listen_after_bind(); });
}

StudioServer::~StudioServer() {
    Quit();
    events_.Close();
    http_->stop();
    listener_.join();
    renderer_.reset();
}

std::string StudioServer::Address() const {
    return access_.Origin() + "/?token=" + access_.token;
}

void StudioServer::Quit() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
}

bool StudioServer::OnHostThread(const Task& task) {
    auto work = std::make_shared<std::packaged_task<void()>>(task);
    std::future<void> done = work->get_future();
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        tasks_.push_back(std::make_shared<Task>([work] { (*work)(); }));
    }
    wake_.notify_all();
    try {
        done.get();
    } catch (const std::future_error&) {
        return false; // the studio stopped before it came to the task
    }
    return true;
}

std::uint64_t StudioServer::SubmitRender() {
    if (!renderer_) return 0;
    if (std::optional<RenderJob> job = session_.TakeRenderJob())
        rendering_ = renderer_->Submit(std::move(*job));
    return rendering_;
}

void StudioServer::Run() {
    SubmitRender();
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            wake_.wait_for(lock, std::chrono::milliseconds(200));
            if (events_.Abandoned(pageGrace_)) break;
            continue;
        }
        std::shared_ptr<Task> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        (*task)();
        lock.lock();
    }
    stopping_ = true;
    // Requests still waiting are told the studio stopped.
    tasks_.clear();
}

void StudioServer::Route() {
    httplib::Server& http = *http_;
    http.set_payload_max_length(MAX_STUDIO_BODY);
    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        std::optional<std::string> origin;
        if (req.has_header("Origin")) origin = req.get_header_value("Origin");
        std::string why = access_.Refusal(req.get_header_value("Host"), origin, TokenOf(req));
        if (why.empty() && req.method == "POST" &&
            req.get_header_value("Content-Type").rfind("application/json", 0) != 0)
            why = "requests are sent as application/json";
        if (why.empty()) return httplib::Server::HandlerResponse::Unhandled;
        Refuse(res, 403, why);
        return httplib::Server::HandlerResponse::Handled;
    });
    http.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        // The token is in the page's address: it must not travel on as a referrer.
        res.set_header("Referrer-Policy", "no-referrer");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Cache-Control", "no-store");
        res.set_header("Content-Security-Policy",
                       "default-src 'self'; img-src 'self' blob:; frame-ancestors 'none'");
    });
    // What httplib refuses itself (a body over the bound, a path that names nothing) is told
    // in the same form as the studio's own refusals.
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        Refuse(res, res.status,
               res.status == 413   ? "the request is larger than the studio takes"
               : res.status == 404 ? "nothing is here"
                                   : "the request was refused");
    });
    http.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            Refuse(res, 500, "the studio could not answer this request");
        });

    for (const StudioPageFile& file : StudioPageFiles())
        http.Get(
            std::string(file.path), [this, &file](const httplib::Request&, httplib::Response& res) {
                res.set_content(StudioPageText(file, access_.token), std::string(file.contentType));
            });

    http.Get("/api/state", [this](const httplib::Request&, httplib::Response& res) {
        Json state;
        if (!OnHostThread([&] {
                // Only a page that loads asks for the state.
                session_.LetGo();
                state = session_.State();
                state["render"] = SubmitRender();
            }))
            return Refuse(res, 503, "the studio is stopping");
        SetJson(res, 200, state);
    });

    http.Post(R"(/api/(action|open|viewport|view|save|rollup))",
              [this](const httplib::Request& req, httplib::Response& res) {
                  const std::string route = req.matches[1];
                  nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
                  if (body.is_discarded()) return Refuse(res, 400, "the request is not JSON");
                  Json answer;
                  std::string malformed;
                  if (!OnHostThread([&] {
                          try {
                              answer = session_.Handle(route, body);
                              answer["render"] = SubmitRender();
                          } catch (const StudioError& error) {
                              malformed = error.what();
                          }
                      }))
                      return Refuse(res, 503, "the studio is stopping");
                  if (!malformed.empty()) return Refuse(res, 400, malformed);
                  SetJson(res, answer["ok"] == true ? 200 : 422, answer);
              });

    http.Post("/api/quit", [this](const httplib::Request&, httplib::Response& res) {
        Quit();
        SetJson(res, 200, {{"ok", true}});
    });

    http.Get("/render.png", [this](const httplib::Request&, httplib::Response& res) {
        std::optional<RenderedImage> image = renderer_ ? renderer_->Latest() : std::nullopt;
        if (!image) return Refuse(res, 404, "nothing is rendered yet");
        res.set_header("X-Velorin-Generation", std::to_string(image->generation));
        res.set_header("X-Velorin-Pass", std::to_string(image->pass));
        res.set_content(std::string(image->png.begin(), image->png.end()), "image/png");
    });

    http.Get("/api/bitmap", [this](const httplib::Request& req, httplib::Response& res) {
        auto number = [&](const char* key) {
            const std::string text = req.get_param_value(key);
            int n = -1;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
            return error == std::errc() && end == text.data() + text.size() ? n : -1;
        };
        std::vector<unsigned char> png;
        std::string missing;
        if (!OnHostThread([&] {
                try {
                    png = session_.BitmapPng(req.get_param_value("panel"), number("page"),
                                             number("control"));
                } catch (const StudioError& error) {
                    missing = error.what();
                }
            }))
            return Refuse(res, 503, "the studio is stopping");
        if (!missing.empty()) return Refuse(res, 404, missing);
        res.set_content(std::string(png.begin(), png.end()), "image/png");
    });

    http.Get("/api/events", [this](const httplib::Request&, httplib::Response& res) {
        auto cursor = std::make_shared<std::uint64_t>(events_.Join());
        // A page that comes after a render finished (the first render, or any after a
        // reload) is told of it first; what follows comes through the hub.
        auto greeting = std::make_shared<std::string>();
        if (std::optional<RenderedImage> image = renderer_ ? renderer_->Latest() : std::nullopt)
            *greeting = EventHub::Text("render",
                                       RenderData({image->generation, image->pass, 100, true, ""}));
        res.set_chunked_content_provider(
            "text/event-stream",
            [this, cursor, greeting](std::size_t, httplib::DataSink& sink) {
                if (!greeting->empty()) {
                    const std::string text = std::move(*greeting);
                    greeting->clear();
                    return sink.write(text.data(), text.size());
                }
                std::optional<std::string> event = events_.Next(*cursor, EVENT_HEARTBEAT);
                if (!event) {
                    sink.done();
                    return true;
                }
                // A comment when nothing happened: writing is how a closed page is found.
                const std::string text = event->empty() ? std::string(":\n\n") : *event;
                return sink.write(text.data(), text.size());
            },
            [this](bool) { events_.Leave(); });
    });
}
