/*
 * Turns the command line into an Options value, and a language name or the environment into a
 * language number. ParseOptions walks the arguments from left to right and stops at the first bad
 * one with a message in error. Numbers pass through three gates: IsPlainDecimal checks the
 * spelling, the C library converts, and the caller's range is applied. Nothing takes effect here:
 * even the --set pairs are just collected for later use.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/engine.h"
#include "platform/log.h"

namespace vz {
namespace {

// Numbers on the command line are plain decimals: no hexadecimal, no "nan"
// or "inf", no leading blanks, nothing past the range of the option. strtod
// and strtoll alone take all of those, and a time that is not finite never
// ends a run.

// [+-]digits[.digits][e[+-]digits], or with the digits only after the point.
bool IsPlainDecimal(const std::string& s, bool allowFraction) {
  // i is a cursor shared with the lambda below; each accepted part moves it on, and the text is
  // valid if it ends up at the end.
  size_t i = 0;
  // Skips a run of digits and returns how many there were, possibly 0.
  auto digits = [&] {
    const size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - from;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
  // "+" do not.
  size_t mantissa = digits();
  if (allowFraction && i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (allowFraction && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // An exponent needs digits of its own: "1e" and "1e+" are refused.
    if (digits() == 0) return false;
  }
  // Leftover characters fail here: "3x" stops at 1 of 2, and "1.5" stops at the point when
  // fractions are not allowed.
  return i == s.size();
}

// A finite decimal in [lo, hi].
bool ParseDouble(const std::string& s, double lo, double hi, double& out) {
  if (!IsPlainDecimal(s, true)) return false;
  // The library sets errno on an error but does not clear it on success, so a stale ERANGE would
  // otherwise refuse a good number.
  errno = 0;
  out = std::strtod(s.c_str(), nullptr);
  // Both bounds are inclusive. out may already be overwritten when this returns false, so callers
  // must not use it then.
  return errno != ERANGE && std::isfinite(out) && out >= lo && out <= hi;
}

// A whole decimal in [lo, hi].
bool ParseLong(const std::string& s, long long lo, long long hi, long long& out) {
  if (!IsPlainDecimal(s, false)) return false;
  errno = 0;
  out = std::strtoll(s.c_str(), nullptr, 10);
  // strtoll clamps an overflow to the largest value, which could equal hi and pass the range test;
  // errno tells the two apart. With a 64-bit long, "--frames 9223372036854775808" is such a case.
  return errno != ERANGE && out >= lo && out <= hi;
}

bool ParseUnsigned(const std::string& s, unsigned long long& out) {
  // strtoull accepts a minus and wraps, turning "-1" into 18446744073709551615, so the sign is
  // refused first. Reading s[0] is fine because an empty string has already failed the decimal
  // check.
  if (!IsPlainDecimal(s, false) || s[0] == '-') return false;
  errno = 0;
  out = std::strtoull(s.c_str(), nullptr, 10);
  return errno != ERANGE;
}

// Longer than 31 years of play is a typo; far beyond that the clock, stepped
// by 1/30 s, stops moving and the run would never end.
constexpr double kMaxSeconds = 1e9;
// Larger than any desktop, and than the textures a renderer can make.
constexpr long long kMaxWindowSide = 16384;
constexpr long long kMinWindowSide = 64;
constexpr size_t kMostKeyLength = 100;

// Splits at the first '=': "A=1=2" gives the key "A" and the value "1=2", which the number parsers
// then refuse. An empty key fails here; an empty value gets through and fails as a number.
bool SplitKeyValue(const std::string& s, std::string& key, std::string& value) {
  const size_t eq = s.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  key = s.substr(0, eq);
  value = s.substr(eq + 1);
  return true;
}

}  // namespace

// A raw string, printed with its line breaks and spaces as they stand. The limits and words it
// names are not tied to ParseOptions, so a new or changed option has to be edited in both places.
const char* UsageText() {
  return R"(usage: vorazavivo [options]
  --headless              no window and no sound; virtual clock (every frame 1/30 s)
  --scene NAME            first scene (default: Title, the title screen)
  --seconds S | --frames N   stop after that much loop time
  --seed N                seed of the random generator
  --lang ko|ja|en         language (default: the desktop's; headless: from the environment)
  --data-dir DIR          where the save file lives
  --set KEY=INT, --setf KEY=FLOAT   write into the save before the first scene
  --script FILE           timed input ("at SECONDS COMMAND ARGS" lines)
  --dump-prefs            print the whole save at exit
  --trace                 print key moments as "t=SECONDS kind detail"
  --check-content         check every scene, animation and design table, then exit
  --list-art              print the atlas pages the --scene (default Title) can show, a file a line, then exit
  --check-layout          look at every screen and pop-up at three screen shapes and
                          report text or buttons out of place, too small or too faint
  --check-layout-at S     report the same of this run's frame at S seconds, then exit
  --windowed WxH | --fullscreen   window size on the desktop (headless: of the frame)
  --safe-area L,T,R,B     window pixels at each edge the HUD keeps clear of (a notch)
  --screenshot FILE.png --at SECONDS   write the frame drawn at that time
  --record DIR --every N  write every Nth frame into DIR
  --autoplay[=human]      let the bot play through the pointer
  --ads ready|none|fail|skip|finish   the adverts: our player (default), none ready,
                          or every advert closing at once with that outcome
  --games-service online|offline   force the games service's connection
  --no-analytics          send no analytics events
  --content DIR           content folder (default: the game's own)
  --verbose               also print debug log lines
)";
}

// On failure error is set and o keeps whatever the earlier arguments wrote, so it should not be
// used. A repeated option overwrites its earlier value, except --set and --setf, which add to
// their lists.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the value and moves i past it, so the loop does not read it as an
    // option. The value is taken whatever it looks like: in "--scene --trace" the scene's name is
    // "--trace".
    auto need = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--dump-prefs") o.dumpPrefs = true;
    else if (a == "--trace") o.trace = true;
    else if (a == "--check-content") o.checkContent = true;
    else if (a == "--list-art") o.listArt = true;
    else if (a == "--check-layout") o.checkLayout = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--no-analytics") o.noAnalytics = true;
    else if (a == "--autoplay") o.autoplay = "perfect";
    else if (a.rfind("--autoplay=", 0) == 0) {
      // 11 is the length of "--autoplay=". The bare option means the same as =perfect.
      o.autoplay = a.substr(11);
      if (o.autoplay != "human" && o.autoplay != "perfect") {
        error = "--autoplay takes =human or =perfect";
        return false;
      }
    } else if (a == "--scene") {
      if (!need(o.scene)) return false;
    } else if (a == "--seconds" || a == "--at" || a == "--check-layout-at") {
      double d;
      if (!need(v)) return false;
      // The message spells out kMaxSeconds by hand, so the two must change together.
      if (!ParseDouble(v, 0, kMaxSeconds, d)) {
        error = a + " expects a number of seconds from 0 to 1000000000, got \"" + Shown(v) + "\"";
        return false;
      }
      if (a == "--seconds") o.seconds = d;
      else if (a == "--check-layout-at") o.checkLayoutAt = d;
      else o.screenshotAt = d;
    } else if (a == "--seed") {
      unsigned long long n;
      if (!need(v)) return false;
      if (!ParseUnsigned(v, n)) {
        error = "--seed expects a whole number from 0 to 18446744073709551615, got \"" + Shown(v) + "\"";
        return false;
      }
      o.seed = n;
    } else if (a == "--frames" || a == "--every") {
      long long n;
      if (!need(v)) return false;
      // The limit follows the type each value is stored in, long for --frames and int for --every,
      // so the casts below cannot lose anything, whatever the platform's size of long.
      const long long hi = a == "--frames" ? std::numeric_limits<long>::max() : INT_MAX;
      if (!ParseLong(v, 0, hi, n)) {
        error = a + " expects a whole number from 0 to " + std::to_string(hi) + ", got \"" + Shown(v) + "\"";
        return false;
      }
      // --every 0 is accepted and stored as 1, so the frame interval is at least 1.
      if (a == "--frames") o.frames = static_cast<long>(n);
      else o.recordEvery = n < 1 ? 1 : static_cast<int>(n);
    } else if (a == "--lang") {
      if (!need(o.lang)) return false;
      if (o.lang != "ko" && o.lang != "ja" && o.lang != "en") {
        error = "--lang takes ko, ja or en";
        return false;
      }
    } else if (a == "--ads") {
      if (!need(o.ads)) return false;
      if (o.ads != "ready" && o.ads != "none" && o.ads != "fail" && o.ads != "skip" && o.ads != "finish") {
        error = "--ads takes ready, none, fail, skip or finish";
        return false;
      }
    } else if (a == "--games-service") {
      if (!need(o.gamesService)) return false;
      if (o.gamesService != "online" && o.gamesService != "offline") {
        error = "--games-service takes online or offline";
        return false;
      }
    } else if (a == "--data-dir") {
      if (!need(o.dataDir)) return false;
    } else if (a == "--content") {
      if (!need(o.contentDir)) return false;
    } else if (a == "--script") {
      if (!need(o.script)) return false;
    } else if (a == "--screenshot") {
      if (!need(o.screenshot)) return false;
    } else if (a == "--record") {
      if (!need(o.recordDir)) return false;
    } else if (a == "--windowed") {
      if (!need(v)) return false;
      // The first x divides the sides. In "1920x1080x2" the second part is "1080x2", which is no
      // plain decimal, so the whole value is refused. A missing x is caught before x + 1 is used.
      const size_t x = v.find_first_of("xX");
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseLong(v.substr(0, x), kMinWindowSide, kMaxWindowSide, w) ||
          !ParseLong(v.substr(x + 1), kMinWindowSide, kMaxWindowSide, h)) {
        error = "--windowed expects WIDTHxHEIGHT, each from 64 to 16384, got \"" + Shown(v) + "\"";
        return false;
      }
      o.windowW = static_cast<int>(w);
      o.windowH = static_cast<int>(h);
    } else if (a == "--safe-area") {
      if (!need(v)) return false;
      // Far beyond any screen's edge; keeps the sums of two insets in range.
      constexpr long long kMostInset = 10000;
      long long side[4] = {};
      size_t from = 0;
      bool ok = true;
      // Each of the first three numbers ends at a comma, the last at the end of the text. For
      // "120,0,0,60" the ends are 3, 5, 7 and 10, and from finishes at 11, one past the length. A
      // fifth number would leave a comma in the last piece, which ParseLong refuses. This i hides
      // the argument index, which stays as it was.
      for (int i = 0; i < 4 && ok; ++i) {
        const size_t comma = i < 3 ? v.find(',', from) : v.size();
        // The npos test comes first so that a missing comma ends the loop before substr uses it as
        // a length.
        ok = comma != std::string::npos && ParseLong(v.substr(from, comma - from), 0, kMostInset, side[i]);
        from = comma + 1;
      }
      if (!ok || from != v.size() + 1) {
        error = "--safe-area expects LEFT,TOP,RIGHT,BOTTOM in window pixels (four whole numbers from 0 to 10000), got \"" +
                Shown(v) + "\"";
        return false;
      }
      o.safeArea = {static_cast<int>(side[0]), static_cast<int>(side[1]), static_cast<int>(side[2]), static_cast<int>(side[3])};
    } else if (a == "--set" || a == "--setf") {
      if (!need(v)) return false;
      std::string key, value;
      if (!SplitKeyValue(v, key, value)) {
        error = a + " expects KEY=VALUE, got \"" + Shown(v) + "\"";
        return false;
      }
      // Keys are plain names ("Theme0StageClear_3"): one with a space or a
      // line break would break the save's dump, one line a key.
      if (key.empty() || key.size() > kMostKeyLength ||
          !std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; })) {
        error = a + " key \"" + Shown(key) + "\" is not a plain name (letters, digits and _, at most " +
                std::to_string(kMostKeyLength) + ")";
        return false;
      }
      if (a == "--set") {
        long long n;
        if (!ParseLong(value, INT32_MIN, INT32_MAX, n)) {
          error = "--set " + key + " expects a 32-bit integer, got \"" + Shown(value) + "\"";
          return false;
        }
        // Pairs keep their command-line order within this list. --setf has a list of its own, so
        // the order between the two kinds is not recorded.
        o.setInts.emplace_back(key, static_cast<int>(n));
      } else {
        double d;
        // The largest float, about 3.4e38, bounds the value on both sides so that the cast below
        // stays finite: "1e39" is a valid double but is refused.
        const double most = std::numeric_limits<float>::max();
        if (!ParseDouble(value, -most, most, d)) {
          error = "--setf " + key + " expects a finite 32-bit float, got \"" + Shown(value) + "\"";
          return false;
        }
        o.setFloats.emplace_back(key, static_cast<float>(d));
      }
    } else {
      error = "unknown option \"" + Shown(a) + "\"";
      return false;
    }
  }
  return true;
}

// Only the start of the name counts, so "ko" and "ko_KR.UTF-8" both give Korean. Everything else,
// including "C", "de_DE" or nothing set at all, gives English.
int LanguageNumber(const std::string& lang) {
  std::string l = lang;
  if (l.empty()) {
    // The first variable that is set and not empty decides, even when it names neither Korean nor
    // Japanese: LC_ALL=C with LANG=ja_JP.UTF-8 gives English.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
      const char* v = std::getenv(var);
      if (v && *v) {
        l = v;
        break;
      }
    }
  }
  if (l.rfind("ko", 0) == 0) return kLanguageKorean;
  if (l.rfind("ja", 0) == 0) return kLanguageJapanese;
  return kLanguageEnglish;
}

}  // namespace vz
