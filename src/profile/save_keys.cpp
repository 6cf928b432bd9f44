/*
 * Expands the save-key list into rows of constant data, proves at compile time that the keys fit
 * their buffer, and passes typed reads and writes on to the store.
 */
#include "profile/save_keys.h"

#include "platform/prefs_store.h"

namespace vz {

namespace {

#define VZ_ROW_KEY(name, type, text, def, why) PrefKeyRow{#name, text, "", 0, PrefTypeOf<type>::value, def, why},
#define VZ_ROW_FAMILY(name, type, prefix, def, why) \
  PrefKeyRow{#name, prefix, "", 1, PrefTypeOf<type>::value, def, why},
#define VZ_ROW_FAMILY2(name, type, prefix, infix, def, why) \
  PrefKeyRow{#name, prefix, infix, 2, PrefTypeOf<type>::value, def, why},
constexpr PrefKeyRow kRows[] = {VZ_SAVE_KEYS(VZ_ROW_KEY, VZ_ROW_FAMILY, VZ_ROW_FAMILY2)};
#undef VZ_ROW_KEY
#undef VZ_ROW_FAMILY
#undef VZ_ROW_FAMILY2

// The longest decimal int ("-2147483648").
constexpr std::size_t kMostDigits = 11;

constexpr bool AllFit() {
  // Push keeps at most 47 characters, so prefix and infix may take 25 together: 25 + 2 * 11 = 47
  // passes, 26 stops the build. Plain keys are held to the same limit.
  for (const PrefKeyRow& row : kRows)
    if (row.prefix.size() + row.infix.size() + kMostDigits * 2 >= PrefKey<int>::kMostLength) return false;
  return true;
}
static_assert(AllFit(), "a save key's text and its numbers must fit in PrefKey::kMostLength");

}  // namespace

std::span<const PrefKeyRow> PrefKeyTable() { return kRows; }

// The default is not handed to the store, so a row with a non-zero one would read differently with
// and without a store.
int ReadKey(const PrefsStore* store, const PrefKey<int>& key) {
  return store ? store->GetInt(key.Text()) : key.Default();
}

float ReadKey(const PrefsStore* store, const PrefKey<float>& key) {
  return store ? store->GetFloat(key.Text()) : key.Default();
}

void WriteKey(PrefsStore* store, const PrefKey<int>& key, int value) {
  if (store) store->SetInt(key.Text(), value);
}

void WriteKey(PrefsStore* store, const PrefKey<float>& key, float value) {
  if (store) store->SetFloat(key.Text(), value);
}

}  // namespace vz
