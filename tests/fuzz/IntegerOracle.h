#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace oracle {

// What StrToInt should make of the text: the value, or nullopt when the text
// is not an integer. Written apart from StrToInt and in another shape (a table
// of accepted forms, digit strings compared as text) so the two are unlikely
// to share a mistake.
std::optional<std::int32_t> ExpectedInteger(std::string_view text);

} // namespace oracle
