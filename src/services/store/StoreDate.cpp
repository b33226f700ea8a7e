#include "services/store/StoreDate.h"

#include <chrono>
#include <ctime>

#include "services/TimeApi.h"

namespace StoreDate {
DateTimeValue Today() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return {.year = local.tm_year + 1900, .month = local.tm_mon + 1, .day = local.tm_mday};
}
}  // namespace StoreDate
