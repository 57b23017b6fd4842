// Who may talk to the studio's server, as notebook servers decide it: every request carries
// the session's random token, names the loopback address as its host (a rebound name of
// another site is refused), and, when a browser says where it comes from, comes from the
// studio's own page.
#pragma once

#include <optional>
#include <string>

struct StudioAccess {
    int port = 0;
    std::string token;

    /// Why a request is refused, or "" when it is let in. `host` is its Host header, `origin`
    /// its Origin header when it has one, `token` the token it carries ("" for none).
    std::string Refusal(const std::string& host, const std::optional<std::string>& origin,
                        const std::string& token) const;
    /// The page's own origin, "http://127.0.0.1:PORT".
    std::string Origin() const;
    /// `host` followed by ":PORT".
    std::string Authority(std::string host) const;
};

/// 32 hex digits from the system's random source.
std::string NewStudioToken();
