#pragma once
// The device's preferred language as the platform reports it (the first of
// the user's preferred locales): its language code ("ko", "en", ...), or ""
// when the platform reports none. SDL may be asked before it is started.
#include <string>

namespace vz {

std::string PreferredLanguageCode();

}  // namespace vz
