#pragma once
// The game's command line.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"

namespace vz {

struct Options {
  bool headless = false;
  // Empty: the title scene "Title".
  std::string scene;
  std::optional<double> seconds;
  std::optional<long> frames;
  std::optional<unsigned long long> seed;
  std::string lang;  // ko | ja | en; empty: from the environment
  std::string dataDir;
  std::string contentDir;
  std::vector<std::pair<std::string, int>> setInts;
  std::vector<std::pair<std::string, float>> setFloats;
  std::string script;
  bool dumpPrefs = false;
  bool trace = false;
  bool checkContent = false;
  bool listArt = false;
  bool checkLayout = false;                 // every screen at three shapes (app/layout_views.h)
  std::optional<double> checkLayoutAt;      // this run's frame at that time
  bool verbose = false;
  // Window and capture. Headless, a window size given is the size of the
  // off-screen frame.
  int windowW = 0, windowH = 0;
  SafeArea safeArea;  // --safe-area, window pixels from each edge
  bool fullscreen = false;
  std::string screenshot;
  double screenshotAt = 0;
  std::string recordDir;
  int recordEvery = 1;
  std::string autoplay;  // "", "perfect" or "human"
  // Our own local services.
  std::string ads = "ready";   // ready | none | fail | skip | finish
  std::string gamesService;    // "" (connect when asked), online or offline
  bool noAnalytics = false;
  bool help = false;
};

// False with `error` set on a bad command line.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* UsageText();

// Language number from "ko" / "ja" / "en", or from LANG-style environment
// values when `lang` is empty.
int LanguageNumber(const std::string& lang);

}  // namespace vz
