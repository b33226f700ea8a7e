#pragma once
// Today's local date as the store's screens count it (month cards), read from the device clock.
struct DateTimeValue;

namespace StoreDate {
DateTimeValue Today();
}  // namespace StoreDate
