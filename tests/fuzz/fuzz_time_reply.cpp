// The time service's reply and its date text. A date that parses is a real calendar date.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "services/TimeApi.h"

namespace {

void Check(const std::optional<DateTimeValue>& d) {
    if (!d) return;
    if (d->month < 1 || d->month > 12 || d->day < 1 || d->day > 31 || d->hour < 0 || d->hour > 23 ||
        d->minute < 0 || d->minute > 59 || d->second < 0 || d->second > 60)
        std::abort();
    const int day = d->DayOfYear();
    if (day < 1 || day > 366) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(TimeApi::ReadCurrentTime(text));
    Check(ParseDateTime(text));
    if (const auto reply = TimeApi::FromJson(text)) Check(reply->time_zone.CurrentTime());
    return 0;
}
