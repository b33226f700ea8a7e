// The parts of Http every platform shares; the transfers themselves are in platform/<name>/.
#include "engine/platform/Http.h"

#include <memory>

#include "engine/core/Engine.h"

namespace {
class HttpSystem : public FrameSystem {
public:
    void Input() override { Http::Poll(); }
};
}  // namespace

namespace Http {

// Works byte by byte, so a UTF-8 "é" becomes "%C3%A9" and a space becomes "%20".
std::string UrlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned matters: a negative char would give a negative index into hex below.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string EncodeForm(const HttpForm& fields) {
    std::string out;
    for (const auto& [k, v] : fields) {
        // An empty out marks the first field, since even a field with empty key and value adds
        // "=".
        if (!out.empty()) out += '&';
        out += UrlEncode(k) + "=" + UrlEncode(v);
    }
    return out;
}

void InstallSystem() {
    Engine::AddSystem(std::make_unique<HttpSystem>());
}

}  // namespace Http
