/*
 * Reduces the device clock's local time to a bare date, leaving the time of day zero.
 */
#include "services/store/StoreDate.h"

#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "services/TimeApi.h"

namespace StoreDate {
DateTimeValue Today() {
    const LocalDateTime now = Services::Device().Now();
    return {.year = now.year, .month = now.month, .day = now.day};
}
}  // namespace StoreDate
