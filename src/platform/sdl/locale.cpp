/*
 * Copies the first locale's language code out of SDL's list before freeing that list.
 */
#include "platform/sdl/locale.h"

#include <SDL.h>

namespace vz {

std::string PreferredLanguageCode() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return {};
  std::string code = locales[0].language ? locales[0].language : "";
  SDL_free(locales);
  return code;
}

}  // namespace vz
