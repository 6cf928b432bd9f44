#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/resources.h"

namespace {

struct RunResult {
  int status;
  std::string out;
};

RunResult Exec(const std::string& args) {
  const std::string cmd = std::string(VZ_GAME_EXE) + " " + args + " 2>&1";
  RunResult r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

class TempDir {
 public:
  TempDir() : path(std::filesystem::temp_directory_path() / ("vz_runner_" + std::to_string(::getpid()) + "_" + std::to_string(counter++))) {
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
  static inline int counter = 0;
};

TEST(Runner, HeadlessRunTracesWritesAndDumpsTheSave) {
  TempDir data;
  const RunResult r = Exec("--headless --scene SeamCheck --seconds 5 --trace --dump-prefs --data-dir " + data.path.string() +
                     " --set StageNo=7 --setf GoldAdsBoxTime=2.5");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("t=0.000 scene SeamCheck"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("t=3.000 probe beat 3"), std::string::npos) << r.out;
  // Half a second of game time at scale 0.5 takes one real second.
  EXPECT_NE(r.out.find("slow wait took 1.000000 s"), std::string::npos) << r.out;
  // Sorted by key, typed, --set values included.
  const std::string dump = "GoldAdsBoxTime float 2.5\nSeamProbeBeats int 3\nSeamProbeFrames int 120\n";
  EXPECT_NE(r.out.find(dump), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("StageNo int 7\n"), std::string::npos) << r.out;

  // The save survives the process: a second run reads what the first wrote.
  const RunResult again = Exec("--headless --scene SeamCheck --frames 1 --dump-prefs --data-dir " + data.path.string());
  EXPECT_NE(again.out.find("StageNo int 7"), std::string::npos) << again.out;
}

TEST(Runner, BadCommandLinesAndScriptsAreRefusedWithTheirReason) {
  TempDir d;
  std::ofstream(d.path / "bad.txt") << "at 0 down 10 10\nat 1 jump\n";
  struct Case { std::string args, says; };
  for (const Case& c : {Case{"--frobnicate", "unknown option \"--frobnicate\""},
                        Case{"--set StageNo=x", "--set StageNo expects a 32-bit integer"},
                        Case{"--seconds", "--seconds needs a value"},
                        Case{"--headless --script " + (d.path / "bad.txt").string(), "bad.txt:2: unknown command \"jump\""},
                        Case{"--headless --scene NoSuchScene --data-dir " + d.path.string(), "no such scene"},
                        Case{"--safe-area 10,20,30", "--safe-area expects LEFT,TOP,RIGHT,BOTTOM in window pixels"},
                        Case{"--safe-area 10,20,30,-1", "got \"10,20,30,-1\""},
                        Case{"--safe-area 1,2,3,4,5", "got \"1,2,3,4,5\""},
                        Case{"--safe-area 0,0,0,99999", "from 0 to 10000"},
                        Case{"--headless --frames 1 --windowed 800x600 --safe-area 400,0,400,0 --data-dir " + d.path.string(),
                             "--safe-area 400,0,400,0 leaves nothing of the 800 x 600 screen"}}) {
    const RunResult r = Exec(c.args);
    EXPECT_NE(r.status, 0) << c.args;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST(Runner, ContentCheckNamesTheBrokenFileObjectAndField) {
  TempDir content;
  namespace fs = std::filesystem;
  fs::copy(vz::ContentRoot(), content.path, fs::copy_options::recursive);
  std::ofstream(content.path / "scenes" / "Broken.scene.json")
      << R"({ "objects": [ { "name": "Probe", "components": [ { "type": "SeamProbe", "fields": { "Beats": "three" } } ] } ] })";
  std::ofstream(content.path / "scenes" / "BrokenHud.scene.json")
      << R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [)"
         R"( { "name": "Clock", "components": [ { "type": "Anchor", "fields": { "Edge": "upper-right" } } ] } ] } ] })";
  const RunResult r = Exec("--check-content --content " + content.path.string());
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Broken.scene.json: object \"Probe\", SeamProbe.Beats: expected an integer"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("BrokenHud.scene.json: object \"Canvas/Clock\", Anchor: Edge: \"upper-right\" is not an edge"),
            std::string::npos)
      << r.out;
}

}  // namespace
