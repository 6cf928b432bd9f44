#include "app/options.h"

#include <cstdlib>
#include <cstring>

#include "platform/engine.h"

namespace vz {
namespace {

bool ParseDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
}

bool ParseLong(const std::string& s, long long& out) {
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return !s.empty() && end && *end == '\0';
}

bool SplitKeyValue(const std::string& s, std::string& key, std::string& value) {
  const size_t eq = s.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  key = s.substr(0, eq);
  value = s.substr(eq + 1);
  return true;
}

}  // namespace

const char* UsageText() {
  return R"(usage: vorazavivo [options]
  --headless              no window and no sound; virtual clock (every frame 1/30 s)
  --scene NAME            first scene (default: Title; Play2 while there is no Title)
  --seconds S | --frames N   stop after that much loop time
  --seed N                seed of the random generator
  --lang ko|ja|en         language (default: from the environment)
  --data-dir DIR          where the save file lives
  --set KEY=INT, --setf KEY=FLOAT   write into the save before the first scene
  --script FILE           timed input ("at SECONDS COMMAND ARGS" lines)
  --dump-prefs            print the whole save at exit
  --trace                 print key moments as "t=SECONDS kind detail"
  --check-content         check every scene, animation and design table, then exit
  --windowed WxH | --fullscreen   window size on the desktop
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

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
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
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--no-analytics") o.noAnalytics = true;
    else if (a == "--autoplay") o.autoplay = "perfect";
    else if (a.rfind("--autoplay=", 0) == 0) {
      o.autoplay = a.substr(11);
      if (o.autoplay != "human" && o.autoplay != "perfect") {
        error = "--autoplay takes =human or =perfect";
        return false;
      }
    } else if (a == "--scene") {
      if (!need(o.scene)) return false;
    } else if (a == "--seconds" || a == "--at") {
      double d;
      if (!need(v)) return false;
      if (!ParseDouble(v, d) || d < 0) {
        error = a + " expects a number of seconds, got \"" + v + "\"";
        return false;
      }
      if (a == "--seconds") o.seconds = d;
      else o.screenshotAt = d;
    } else if (a == "--frames" || a == "--seed" || a == "--every") {
      long long n;
      if (!need(v)) return false;
      if (!ParseLong(v, n) || n < 0) {
        error = a + " expects a whole number, got \"" + v + "\"";
        return false;
      }
      if (a == "--frames") o.frames = static_cast<long>(n);
      else if (a == "--seed") o.seed = static_cast<unsigned long long>(n);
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
      int w = 0, h = 0;
      char x = 0;
      if (std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64) {
        error = "--windowed expects WIDTHxHEIGHT, got \"" + v + "\"";
        return false;
      }
      o.windowW = w;
      o.windowH = h;
    } else if (a == "--set" || a == "--setf") {
      if (!need(v)) return false;
      std::string key, value;
      if (!SplitKeyValue(v, key, value)) {
        error = a + " expects KEY=VALUE, got \"" + v + "\"";
        return false;
      }
      if (a == "--set") {
        long long n;
        if (!ParseLong(value, n) || n < INT32_MIN || n > INT32_MAX) {
          error = "--set " + key + " expects a 32-bit integer, got \"" + value + "\"";
          return false;
        }
        o.setInts.emplace_back(key, static_cast<int>(n));
      } else {
        double d;
        if (!ParseDouble(value, d)) {
          error = "--setf " + key + " expects a number, got \"" + value + "\"";
          return false;
        }
        o.setFloats.emplace_back(key, static_cast<float>(d));
      }
    } else {
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  return true;
}

int LanguageNumber(const std::string& lang) {
  std::string l = lang;
  if (l.empty()) {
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
