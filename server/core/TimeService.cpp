/*
 * Builds a small JSON reply with the local time, and checks an access key against the configured
 * one. The two functions are independent and keep no state.
 */
#include "core/TimeService.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstdio>
#include <nlohmann/json.hpp>

namespace oak_server {

std::string TimeService::ReplyJson(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[40];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
    // Whole minutes east of UTC. The sign is printed apart from the absolute value: -12600 seconds
    // gives -210, written "-03:30".
    const long offset = local.tm_gmtoff / 60;
    char zone[32];
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', std::labs(offset) / 60,
                  std::labs(offset) % 60);
    nlohmann::json reply;
    reply["time_zone"]["current_time"] = std::string(stamp) + zone;
    reply["time_zone"]["code"] = local.tm_zone ? local.tm_zone : "";
    return reply.dump();
}

bool TimeService::KeyMatches(std::string_view given, std::string_view expected) {
    // Hashing first makes both sides the same length, so the comparison time says nothing about them.
    unsigned char a[SHA256_DIGEST_LENGTH], b[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(given.data()), given.size(), a);
    SHA256(reinterpret_cast<const unsigned char*>(expected.data()), expected.size(), b);
    // An empty `expected` matches nothing, not even an empty `given`.
    return !expected.empty() && CRYPTO_memcmp(a, b, sizeof a) == 0;
}

}  // namespace oak_server
