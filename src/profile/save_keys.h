#pragma once
// Every key the game keeps in the save file, in one table: its text as saved,
// its type and what a fresh install reads. The texts are the save format of
// installed games, letter for letter (misspellings included): never change
// one, only add.
//
// Code names a key only through this table (keys::MNCount, and
// keys::HasNinjaNo(12) for a key made from a number), so a misspelt key no
// longer compiles where it used to read 0 in silence, and an int key cannot
// be read as a float. ReadKey / WriteKey are the store's calls taking these.
//
// Keys that were never written read 0 (the store's rule, and the game never
// asks whether a key exists), so every default here is 0; a default is what
// ReadKey gives where there is no store at all.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vz {

class PrefsStore;

enum class PrefType : uint8_t { Int, Float };

template <class T>
struct PrefTypeOf;
template <>
struct PrefTypeOf<int> {
  static constexpr PrefType value = PrefType::Int;
};
template <>
struct PrefTypeOf<float> {
  static constexpr PrefType value = PrefType::Float;
};

// One key, its text held by value: a key made from numbers can be kept and
// passed on without anything to outlive.
template <class T>
class PrefKey {
 public:
  // A prefix and two numbers with an infix between them is the longest key.
  static constexpr std::size_t kMostLength = 48;

  constexpr PrefKey() = default;
  constexpr PrefKey(std::string_view text, T fallback) : fallback_(fallback) { Append(text); }

  std::string_view Text() const { return {chars_.data(), size_}; }
  constexpr T Default() const { return fallback_; }

  constexpr void Append(std::string_view part) {
    for (char c : part) Push(c);
  }
  constexpr void AppendNumber(int n) {
    // Plain decimal, no leading zeroes: "Theme2StarValue_" then 7.
    int64_t v = n;
    if (v < 0) {
      Push('-');
      v = -v;
    }
    char digits[12] = {};
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v > 0);
    while (count > 0) Push(digits[--count]);
  }

 private:
  constexpr void Push(char c) {
    // The table's texts all fit with two numbers of any size (checked where
    // the table is built), so nothing is ever cut here.
    if (size_ + 1 < kMostLength) chars_[size_++] = c;
  }

  std::array<char, kMostLength> chars_{};
  std::size_t size_ = 0;
  T fallback_{};
};

// Keys made from one number: prefix + n ("HasNinjaNo" + 12).
template <class T>
struct PrefKeyFamily {
  std::string_view prefix;
  T fallback{};

  constexpr PrefKey<T> operator()(int n) const {
    PrefKey<T> key(prefix, fallback);
    key.AppendNumber(n);
    return key;
  }
};

// Keys made from two numbers: prefix + a + infix + b ("Theme" + 2 +
// "StarValue_" + 7).
template <class T>
struct PrefKeyFamily2 {
  std::string_view prefix;
  std::string_view infix;
  T fallback{};

  constexpr PrefKey<T> operator()(int a, int b) const {
    PrefKey<T> key(prefix, fallback);
    key.AppendNumber(a);
    key.Append(infix);
    key.AppendNumber(b);
    return key;
  }
};

// The table. A row gives the name code uses, the type, the text as saved,
// the default, and for a key the game added to the save format it inherited,
// why it is there ("" for the inherited ones).
//
//   KEY(name, type, "text", default, "why")
//   FAMILY(name, type, "prefix", default, "why")                 prefix + n
//   FAMILY2(name, type, "prefix", "infix", default, "why")       prefix + a + infix + b
#define VZ_SAVE_KEYS(KEY, FAMILY, FAMILY2)                                                                     \
  /* the chosen stage */                                                                                       \
  KEY(CurrentThemeNo, int, "CurrentThemeNo", 0, "")                                                            \
  KEY(StageNo, int, "StageNo", 0, "")                                                                          \
  /* gold, adverts, the ninja, the level */                                                                    \
  KEY(MNCount, int, "MNCount", 0, "")                                                                          \
  KEY(GoldAdsBoxTime, float, "GoldAdsBoxTime", 0.0f, "")                                                       \
  KEY(AdsViewCount, int, "AdsViewCount", 0, "")                                                                \
  KEY(BuyedAdsGoldGetCount, int, "BuyedAdsGoldGetCount", 0, "")                                                \
  KEY(HeroNo, int, "HeroNo", 0, "")                                                                            \
  KEY(LastEXP, int, "LastEXP", 0, "")                                                                          \
  KEY(NinjaLevel, int, "NinjaLevel", 0, "")                                                                    \
  KEY(TotalPlayCount, int, "TotalPlayCount", 0, "")                                                            \
  KEY(TotalKill, int, "TotalKill", 0, "")                                                                      \
  KEY(RateCount, int, "RateCount", 0, "")                                                                      \
  /* read into the profile when it loads; nothing writes them */                                               \
  KEY(TotalMorun, int, "TotalMorun", 0, "")                                                                    \
  KEY(GradeLevel, int, "GradeLevel", 0, "")                                                                    \
  KEY(BestKill, int, "BestKill", 0, "")                                                                        \
  /* per theme (t) or per achievement (n) */                                                                   \
  FAMILY(OpenTheme, int, "OpenTheme_", 0, "")                                                                  \
  FAMILY(InfinityOpen, int, "InfinityOpen_", 0, "")                                                            \
  FAMILY(BestMorunCombo, int, "BestMorunCombo_", 0, "")                                                        \
  FAMILY(BestStageClear, int, "BestStageClear_", 0, "")                                                        \
  FAMILY(BossClear, int, "BossClear_", 0, "")                                                                  \
  FAMILY(AchieveDone, int, "AchieveDone_", 0, "")                                                              \
  /* per stage n of theme t */                                                                                 \
  FAMILY2(ThemeStageClear, int, "Theme", "StageClear_", 0, "")                                                 \
  FAMILY2(ThemeStarValue, int, "Theme", "StarValue_", 0, "")                                                   \
  /* per ninja n ("HasNinjaNo" has no separator) */                                                            \
  FAMILY(HasNinjaNo, int, "HasNinjaNo", 0, "")                                                                 \
  FAMILY(UnlockedDone, int, "UnlockedDone_", 0, "")                                                            \
  /* the lobby and the first starts */                                                                         \
  KEY(OpenMissionListGUI, int, "OpenMissionListGUI", 0, "")                                                    \
  KEY(_openEvent, int, "_openEvent", 0, "")                                                                    \
  KEY(_firstPlay, int, "_firstPlay", 0, "")                                                                    \
  KEY(FirstGame, int, "FirstGame", 0, "")                                                                      \
  KEY(FirstAttack, int, "FirstAttack", 0, "")                                                                  \
  /* the player's settings ("SoundCheckOn" 1 means silence) */                                                 \
  KEY(CrtOnCheckOn, int, "CrtOnCheckOn", 0, "")                                                                \
  KEY(SoundCheckOn, int, "SoundCheckOn", 0, "")                                                                \
  KEY(SlowCount, int, "SlowCount", 0, "")                                                                      \
  KEY(BossNo, int, "BossNo", 0, "")                                                                            \
  /* added by this game */                                                                                     \
  KEY(ReduceFlash, int, "ReduceFlash", 0,                                                                      \
      "the settings' reduce-flashing choice (1 = on): the stage's red flash and the slash's flash are "        \
      "toned down for players the flashes hurt")                                                               \
  KEY(AnalyticsOff, int, "AnalyticsOff", 0,                                                                    \
      "the settings' analytics choice (1 = off): the player may stop the analytics record, and the client "    \
      "reads it before every event")                                                                           \
  KEY(SeamProbeBeats, int, "SeamProbeBeats", 0,                                                                \
      "written by the diagnostic SeamCheck scene only, so an outside check sees a save reach the file")        \
  KEY(SeamProbeFrames, int, "SeamProbeFrames", 0, "written by the diagnostic SeamCheck scene only: frames run") \
  KEY(SeamProbeGameTime, float, "SeamProbeGameTime", 0.0f,                                                     \
      "written by the diagnostic SeamCheck scene only: game time run")

namespace keys {
#define VZ_PREF_KEY(name, type, text, def, why) inline constexpr PrefKey<type> name{text, def};
#define VZ_PREF_FAMILY(name, type, prefix, def, why) inline constexpr PrefKeyFamily<type> name{prefix, def};
#define VZ_PREF_FAMILY2(name, type, prefix, infix, def, why) \
  inline constexpr PrefKeyFamily2<type> name{prefix, infix, def};
VZ_SAVE_KEYS(VZ_PREF_KEY, VZ_PREF_FAMILY, VZ_PREF_FAMILY2)
#undef VZ_PREF_KEY
#undef VZ_PREF_FAMILY
#undef VZ_PREF_FAMILY2
}  // namespace keys

// The table as data, for checks and tools.
struct PrefKeyRow {
  std::string_view name;    // as code names it: keys::name
  std::string_view prefix;  // the whole text of a plain key
  std::string_view infix;   // between the two numbers of a two-number family
  int numbers;              // 0 a plain key, 1 prefix + n, 2 prefix + a + infix + b
  PrefType type;
  double fallback;
  std::string_view why;  // "" for the keys of the inherited save format
};
std::span<const PrefKeyRow> PrefKeyTable();

// The store's four calls through the table. Without a store a read gives the
// key's default and a write does nothing.
int ReadKey(const PrefsStore* store, const PrefKey<int>& key);
float ReadKey(const PrefsStore* store, const PrefKey<float>& key);
void WriteKey(PrefsStore* store, const PrefKey<int>& key, int value);
void WriteKey(PrefsStore* store, const PrefKey<float>& key, float value);

}  // namespace vz
