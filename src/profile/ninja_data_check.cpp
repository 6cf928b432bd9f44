#include "profile/ninja_data_check.h"

#include <string>

#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "platform/engine.h"
#include "profile/save_keys.h"

namespace vz {

void NinjaDataCheck::OnCreate() {
  std::vector<TableError> errors;
  NinjaData = LoadNinjaTable(errors);
  if (!NinjaData)
    LogError("the ninja holder has no ninja table:\n" + FormatErrors(errors));

  // Ownership comes from the store every time a scene with the holder
  // starts; without a store nothing can be owned but the starting ninjas.
  PrefsStore* store = engine().prefs;
  if (!store) LogError("NinjaDataCheck: no preferences store; ninja ownership reads as none");
  for (int n = 0; n < static_cast<int>(HasNinjaNo.size()); ++n)
    HasNinjaNo[n] = ReadKey(store, keys::HasNinjaNo(n));
  for (int n : kStartingNinjas) HasNinjaNo[n] = 1;
}

int ChosenNinja(const PrefsStore* store, std::string* why, const std::function<const NinjaRow*(int)>& rowOf) {
  const int saved = ReadKey(store, keys::HeroNo);
  const auto row = [&](int n) -> const NinjaRow* {
    if (rowOf) return rowOf(n);
    std::vector<TableError> errors;
    const NinjaTable* table = LoadNinjaTable(errors);
    return table ? table->GetData(n) : nullptr;
  };
  // Without a usable table there is nothing to check against; the table's
  // own fault is reported where it is loaded.
  if (!row(0)) return saved;
  const auto fail = [&](const std::string& what) {
    if (why) *why = "the save names ninja " + std::to_string(saved) + " (HeroNo), " + what;
    return 0;
  };
  if (!row(saved)) return fail("which the ninja table does not hold");
  for (int n : kStartingNinjas)
    if (n == saved) return saved;
  if (ReadKey(store, keys::HasNinjaNo(saved)) != 1) return fail("whom the player does not own");
  return saved;
}

const NinjaRow* NinjaDataCheck::GetData(int id) const {
  return NinjaData ? NinjaData->GetData(id) : nullptr;
}

bool NinjaDataCheck::Owns(int n) const {
  // Only an exact 1 counts: a stored 2 reads as not owned.
  return n >= 0 && n < static_cast<int>(HasNinjaNo.size()) && HasNinjaNo[n] == 1;
}

void NinjaDataCheck::SetOwned(int n) {
  if (n < 0 || n >= static_cast<int>(HasNinjaNo.size())) {
    LogError("NinjaDataCheck.SetOwned: ninja " + std::to_string(n) + " has no ownership place (0 to " +
             std::to_string(HasNinjaNo.size() - 1) + ")");
    return;
  }
  HasNinjaNo[n] = 1;
  WriteKey(engine().prefs, keys::HasNinjaNo(n), 1);
}

void NinjaDataCheck::Describe(TypeBuilder<NinjaDataCheck>& t) {
  t.Single();
  t.Field("HasNinjaNo", &NinjaDataCheck::HasNinjaNo);
}

VZ_REGISTER(NinjaDataCheck)

}  // namespace vz
