// Every component header comes through object.h, so what it includes is
// compiled once per component: the JSON library (over a hundred thousand
// lines) stays out of it and of the headers components commonly include;
// they know json only by its declaration, and the files that read or build
// json include the library themselves.
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"
#include "stage/gm2.h"
#include "world/coin_action.h"

#include <gtest/gtest.h>

namespace {

#ifdef INCLUDE_NLOHMANN_JSON_HPP_
constexpr bool kJsonLibraryIncluded = true;
#else
constexpr bool kJsonLibraryIncluded = false;
#endif

TEST(LightHeaders, ComponentHeadersLeaveTheJsonLibraryOut) {
  EXPECT_FALSE(kJsonLibraryIncluded)
      << "a header included here pulls in <nlohmann/json.hpp>: include it in the .cpp that uses json instead";
}

}  // namespace
