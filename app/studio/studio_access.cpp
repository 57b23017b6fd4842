#include "app/studio/studio_access.h"

#include <fstream>
#include <stdexcept>

namespace {

/// Equal texts, compared in time that does not tell how much of them matched.
bool SameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

std::string StudioAccess::Origin() const {
    return Authority("http://127.0.0.1");
}

std::string StudioAccess::Authority(std::string host) const {
    // Appended, not added: GCC 12 warns falsely on a literal plus a string here.
    host.append(":").append(std::to_string(port));
    return host;
}

std::string StudioAccess::Refusal(const std::string& host, const std::optional<std::string>& origin,
                                  const std::string& given) const {
    if (host != Authority("127.0.0.1") && host != Authority("localhost"))
        return "the studio answers only at " + Authority("127.0.0.1");
    if (origin && *origin != Origin() && *origin != Authority("http://localhost"))
        return "requests from another site are refused";
    if (given.empty()) return "the address needs the token the studio printed";
    if (!SameSecret(given, token)) return "wrong token";
    return "";
}

std::string NewStudioToken() {
    std::ifstream random("/dev/urandom", std::ios::binary);
    unsigned char bytes[16];
    if (!random.read(reinterpret_cast<char*>(bytes), sizeof bytes))
        throw std::runtime_error("cannot read /dev/urandom for the studio's token");
    static const char HEX[] = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        token += HEX[b >> 4];
        token += HEX[b & 15];
    }
    return token;
}
