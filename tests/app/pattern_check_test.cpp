// The pattern checker: its measurements against the windows the area-map
// layout gives for the first patterns, and its refusals of broken patterns,
// each shown on a content root that differs from a sound one by the one
// fault.
#include "app/pattern_check.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "../kit/scratch_dir.h"
#include "platform/anim_format.h"
#include "platform/animator.h"
#include "platform/assets.h"
#include "platform/reflect.h"
#include "platform/resources.h"
#include "platform/trace.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

MissionRow Speeds(int id, float lo, float hi, int a, int b) {
  MissionRow r;
  r.id = id;
  r.speed_min = lo;
  r.speed_max = hi;
  r.i0 = a, r.i1 = b, r.i2 = a;
  r.d0 = a, r.d1 = b, r.d2 = a, r.d3 = b, r.d4 = a, r.d5 = b, r.d6 = a, r.d7 = b, r.d8 = a, r.d9 = b;
  return r;
}

// The window table of content/world/LAYOUT.md, measured on the shipped map.
TEST(PatternWindowsOf, FirstPatternsMatchTheLayoutTable) {
  UseContent(VZ_CONTENT_DIR);
  struct Case { int pattern; float speed; double ms; float start, end; };
  const Case cases[] = {
      {0, 0.65f, 3433, 1.49f, 3.71f}, {0, 1.0f, 2233, 1.49f, 3.71f}, {0, 1.2f, 1833, 1.49f, 3.71f},
      {0, 1.5f, 1500, 1.49f, 3.71f},  {1, 1.0f, 1033, 2.07f, 3.13f}, {2, 1.0f, 1233, 2.57f, 3.83f},
      {3, 0.65f, 1767, 1.77f, 2.91f}, {3, 1.0f, 1133, 1.77f, 2.91f},
  };
  const double frameMs = 1000.0 / kPatternFrameRate;
  for (const Case& c : cases) {
    SCOPED_TRACE("pattern " + std::to_string(c.pattern) + " at speed " + std::to_string(c.speed));
    std::string error;
    const PatternWindows* w = PatternWindowsOf(c.pattern, c.speed, &error);
    ASSERT_NE(w, nullptr) << error;
    ASSERT_EQ(w->windows.size(), 1u);
    EXPECT_NEAR(w->windows[0].ms, c.ms, frameMs);
    EXPECT_NEAR(w->windows[0].clipStart, c.start, 0.01);
    EXPECT_NEAR(w->windows[0].clipEnd, c.end, 0.01);
    // The table counts the frames of the best loop; as the frame phase
    // drifts from loop to loop a window may show one frame fewer.
    const int frames = static_cast<int>(std::lround(c.ms / frameMs));
    EXPECT_LE(w->worstLoopFrames, frames);
    EXPECT_GE(w->worstLoopFrames, frames - 1);
    EXPECT_NEAR(w->loopMs, w->clipLength / c.speed * 1000.0, 1e-3);
  }
}

// The line-up cue (the stair flash and the tick) sits on the first frame
// of every window of every shipped pattern, and nowhere else: a cue later
// in a window never plays for a player who swipes as the line forms, as
// the swipe stops the timeline where it stands.
TEST(PatternWindowsOf, EveryWindowOpensWithItsCue) {
  UseContent(VZ_CONTENT_DIR);
  const float slack = 1.0f / 60;
  int patterns = 0;
  for (int n = 0; n < 64; ++n) {
    std::string error;
    auto clip = LoadAnimClip("anim/world/patterns/pattern_" + std::to_string(n), error);
    if (!clip) break;
    ++patterns;
    SCOPED_TRACE("pattern " + std::to_string(n));
    const PatternWindows* w = PatternWindowsOf(n, 1.0f, &error);
    ASSERT_NE(w, nullptr) << error;
    std::vector<float> lineUps, corrects, holds;
    for (const AnimEvent& e : clip->events) {
      if (e.op == "LineUp") {
        lineUps.push_back(e.time);
        const float* h = std::get_if<float>(&e.arg);
        holds.push_back(h ? *h : -1);
      }
      if (e.op == "Correct") corrects.push_back(e.time);
    }
    EXPECT_EQ(lineUps, corrects) << "each cue flashes the stairs and ticks together";
    ASSERT_EQ(lineUps.size(), w->windows.size());
    for (size_t i = 0; i < lineUps.size(); ++i) {
      EXPECT_NEAR(lineUps[i], w->windows[i].clipStart, slack) << "window " << i;
      EXPECT_LE(lineUps[i], w->windows[i].clipEnd) << "window " << i;
      EXPECT_NEAR(lineUps[i] + holds[i], w->windows[i].clipEnd, slack) << "window " << i << " ends as it says";
    }
  }
  EXPECT_GE(patterns, 28);
}

TEST(PatternWindowsOf, AnUnknownPatternIsAnErrorNamingIt) {
  UseContent(VZ_CONTENT_DIR);
  std::string error;
  EXPECT_EQ(PatternWindowsOf(999, 1.0f, &error), nullptr);
  EXPECT_NE(error.find("Pattern_999"), std::string::npos) << error;
}

// Every pattern the shipped table plays keeps a window of 100 ms at its
// fastest speed, with the frames to show it.
TEST(CheckPatternContent, ShippedPatternsAreSound) {
  UseContent(VZ_CONTENT_DIR);
  std::string table;
  const std::vector<std::string> errors = CheckPatternContent(table);
  for (const std::string& e : errors) ADD_FAILURE() << e;
  EXPECT_NE(table.find("\n     27 "), std::string::npos) << table;
}

// The bot's rig is a private simulation: with --trace on, its animators'
// events (GoldNinjaOn, Correct, ...) must not read as the game's own.
TEST(PatternWindowsOf, TheRigsObjectsNeverReachTheTrace) {
  UseContent(VZ_CONTENT_DIR);
  EnableTrace(true);
  testing::internal::CaptureStdout();
  {
    PatternRig rig;
    std::string error;
    ASSERT_TRUE(rig.Build(error)) << error;
    PatternWindows w;
    ASSERT_TRUE(rig.Measure(0, 1.0f, w, error)) << error;
    ASSERT_TRUE(rig.PoseAt(3, 2.0f, error)) << error;
    std::vector<std::string> errors;
    rig.CheckSuperVarkoPose(errors);
    EXPECT_NE(PatternWindowsOf(2, 1.1f, &error), nullptr) << error;
  }
  Trace("check", "after the rig");
  const std::string out = testing::internal::GetCapturedStdout();
  EnableTrace(false);
  // Only the line written after the rig (the trace clock is whatever the
  // runner or another test left it).
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_NE(out.find(" check after the rig\n"), std::string::npos) << out;
}

// A content root of links to the shipped content, with its own pattern
// controller and clips: pattern 0 is the shipped one, pattern 1 the case;
// the rest pose and the super slash's pose are the shipped ones.
class BrokenPatternFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path shipped = VZ_CONTENT_DIR;
    fs::create_directories(root_ / "anim" / "world" / "patterns");
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "anim") fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "anim"))
      if (entry.path().filename() != "world") link(entry.path(), root_ / "anim" / entry.path().filename());
    link(shipped / "anim/world/Enemy.anim.json", root_ / "anim/world/Enemy.anim.json");
    fs::copy_file(shipped / "anim/world/patterns/pattern_0.clip.json", root_ / "anim/world/patterns/pattern_0.clip.json");

    std::ifstream in(shipped / "anim/world/JocJaPattern.anim.json");
    json ctl = json::parse(in);
    json states = json::array(), transitions = json::array();
    for (const json& s : ctl["states"])
      if (s["name"] == "Default" || s["name"] == "SuperVarko") states.push_back(s);
    for (const json& t : ctl["transitions"])
      if (t["to"] == "Default") transitions.push_back(t);
    for (int n : {0, 1}) {
      const std::string name = "Pattern_" + std::to_string(n);
      states.push_back({{"name", name}, {"clip", "anim/world/patterns/pattern_" + std::to_string(n)}, {"loop", true}});
      transitions.push_back({{"from", "*"}, {"to", name}, {"trigger", name}});
    }
    ctl["states"] = states;
    ctl["transitions"] = transitions;
    controller_ = ctl;
    std::ofstream(root_ / "anim/world/JocJaPattern.anim.json") << ctl.dump(1);
    UseContent(root_.str());
  }
  // Rewrites the controller with its super slash pose changed by `edit`
  // (given the state, or null when there is none).
  void EditPose(const std::function<void(json& states)>& edit) {
    json ctl = controller_;
    edit(ctl["states"]);
    std::ofstream(root_ / "anim/world/JocJaPattern.anim.json") << ctl.dump(1);
    ClearAnimCache();
  }
  std::string ControllerFile() const { return (root_ / "anim/world/JocJaPattern.anim.json").string(); }
  void TearDown() override { UseContent(VZ_CONTENT_DIR); }
  static void link(const fs::path& from, const fs::path& to) {
    if (fs::is_directory(from)) fs::create_directory_symlink(from, to);
    else fs::create_symlink(from, to);
  }

  // Pattern 1: one move of all five mounts from rest to `y` and back, plus
  // `extraTracks` and `events` (JSON array texts).
  void WritePattern1(double y, double up0, double up1, double down0, double down1, const std::string& extraTracks = "",
                     const std::string& events = "[]", double length = 4.0, const char* interp = "ease") {
    std::string tracks;
    for (int e = 1; e <= 5; ++e) {
      char buf[256];
      std::snprintf(buf, sizeof buf,
                    "%s{\"path\": \"Panel%d/Mount\", \"property\": \"position.y\", \"interp\": \"%s\", \"keys\": "
                    "[[0, -0.42], [%g, -0.42], [%g, %g], [%g, %g], [%g, -0.42], [%g, -0.42]]}",
                    e > 1 ? ", " : "", e, interp, up0, up1, y, down0, y, down1, length);
      tracks += buf;
    }
    if (!extraTracks.empty()) tracks += ", " + extraTracks;
    std::ofstream(root_ / "anim/world/patterns/pattern_1.clip.json")
        << "{\"length\": " << length << ", \"tracks\": [" << tracks << "], \"events\": " << events << "}";
  }

  // Checks patterns 0 and 1 played at speed 1, and pattern 1 alone at each
  // of `faster` (the checker does not hold pools to the table's rules).
  std::vector<std::string> Check(std::vector<float> faster = {}) {
    MissionTable table;
    table.rows.push_back(Speeds(1, 0.95f, 1.0f, 0, 1));
    int id = 2;
    for (float s : faster) {
      table.rows.push_back(Speeds(id++, s - 0.05f, s, 1, 1));
    }
    PatternRig rig;
    std::string error;
    if (!rig.Build(error)) return {"rig: " + error};
    std::vector<PatternReport> reports;
    std::vector<std::string> errors;
    CheckPatterns(rig, table, reports, errors);
    return errors;
  }

  std::string File(int n) const { return (root_ / ("anim/world/patterns/pattern_" + std::to_string(n) + ".clip.json")).string(); }

  test::ScratchDir root_;
  json controller_;
};

// Every fault is reported against pattern 1's file, never against the sound
// pattern 0, and carries the words that say what is wrong.
void ExpectOnly(const std::vector<std::string>& errors, const std::string& file, const std::string& words,
                const std::string& otherFile) {
  bool found = false;
  for (const std::string& e : errors) {
    EXPECT_EQ(e.find(otherFile), std::string::npos) << e;
    if (e.rfind(file, 0) == 0 && e.find(words) != std::string::npos) found = true;
  }
  std::string all;
  for (const std::string& e : errors) all += e + "\n";
  EXPECT_TRUE(found) << "no error from " << file << " with \"" << words << "\" among:\n" << all;
}

TEST_F(BrokenPatternFixture, ASoundPatternPasses) {
  WritePattern1(0.39, 1.0, 1.6, 2.4, 3.0);
  const std::vector<std::string> errors = Check({1.4f});
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(BrokenPatternFixture, NoWindowAtAll) {
  WritePattern1(0.03, 1.0, 1.6, 2.4, 3.0);  // feet a hair under the line
  ExpectOnly(Check(), File(1), "pattern 1 at speed 1.00 (stages 1): the five enemies never line up", File(0));
}

TEST_F(BrokenPatternFixture, AWindowTooShortAtTheFastestSpeedOnly) {
  // An even sweep up through the line and back: 0.2 clip s on the line
  // each way, 200 ms at speed 1 but 80 ms at 2.5.
  WritePattern1(1.5, 0.5, 1.2, 2.0, 2.7, "", "[]", 4.0, "linear");
  const std::vector<std::string> slow = Check();
  for (const std::string& e : slow) ADD_FAILURE() << e;
  ExpectOnly(Check({2.5f}), File(1), "at speed 2.50 (stages 2): longest lined-up window", File(0));
}

TEST_F(BrokenPatternFixture, LayoutRulesOfTracksAndEvents) {
  struct Case { const char* name; std::string tracks, events, words; };
  const std::vector<Case> cases = {
      {"a track not starting at rest",
       R"({"path": "Panel2", "property": "position.y", "keys": [[0, 0.2], [2, 0.2], [4, 0]]})", "[]",
       "(\"Panel2\" position.y): starts at 0.200, must start at rest (0.00)"},
      {"a track not ending at rest",
       R"({"path": "Panel3", "property": "rotation", "keys": [[0, 0], [2, 5], [4, 3]]})", "[]",
       "ends at 3.000, must end at rest (0.00)"},
      {"a last key before the end", R"({"path": "Panel3/Art", "property": "scale.x", "keys": [[0, 1], [2, 1]]})", "[]",
       "last key at 2.000 s, must be at the clip's end (4.000 s)"},
      {"the hero anchor moved",
       R"({"path": "HeroPos", "property": "position.y", "keys": [[0, 0.44], [2, 0.6], [4, 0.44]]})", "[]",
       "(\"HeroPos\" position.y): a pattern may only move"},
      {"an enemy moved itself",
       R"({"path": "Panel1/Mount/Enemy", "property": "position.x", "keys": [[0, 0], [4, 0]]})", "[]",
       "a pattern may only move"},
      {"a leaf scaled", R"({"path": "Panel4", "property": "scale.y", "keys": [[0, 1], [4, 1]]})", "[]",
       "(\"Panel4\" scale.y): a pattern may only move"},
      {"a fold too deep", R"({"path": "Panel5/Art", "property": "scale.x", "keys": [[0, 1], [2, 0.1], [4, 1]]})",
       "[]", "key 1: scale.x 0.100 outside 0.2 .. 1"},
      {"a leaf over the time bar", R"({"path": "Panel0", "property": "position.y", "keys": [[0, 0], [2, 1.2], [4, 0]]})",
       "[]", "leaf 0's top at y 1.9"},
      {"an enemy out at the side",
       R"({"path": "Panel5", "property": "position.x", "keys": [[0, 5], [2, 5.8], [4, 5]]})", "[]",
       "enemy 5's feet at (5.6"},
      {"kills by the timeline", "", R"([{"time": 3.5, "op": "MorunDieCheck", "arg": 1}])",
       "MorunDieCheck kills and counts five enemies"},
      {"golden without the jump", "", R"([{"time": 0.2, "op": "GoldNinjaOn", "arg": 2}])",
       "GoldNinjaOn needs an AllJump at the same time"},
      {"the look-round in a window", "", R"([{"time": 2.0, "op": "FailCheck"}])", "FailCheck inside a lined-up window"},
      {"a jump running into a window", "", R"([{"time": 1.0, "op": "Enemy3Jump"}])",
       "the enemies' Jump (0.60 s) runs into a lined-up window at speed 1.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseContent(ContentRoot());  // forget the last case's clip
    WritePattern1(0.39, 1.0, 1.6, 2.4, 3.0, c.tracks, c.events);
    ExpectOnly(Check(), File(1), c.words, File(0));
  }
}

// The super slash shows the five enemies lined up level with the hero: its
// pose is held to the same layout as the patterns' windows.
TEST_F(BrokenPatternFixture, TheSuperSlashPoseLinesTheFiveUpWithinTheLayout) {
  auto track = [](json& states, const std::string& path) -> json* {
    for (json& st : states)
      if (st["name"] == "SuperVarko")
        for (json& t : st["clip"]["tracks"])
          if (t["path"] == path && t["property"] == "position") return &t;
    return nullptr;
  };
  struct Case {
    const char* name;
    std::function<void(json&)> edit;
    const char* words;  // "" for a sound pose
  };
  const std::vector<Case> cases = {
      {"the shipped pose", [](json&) {}, ""},
      {"no pose",
       [](json& states) {
         for (size_t i = 0; i < states.size(); ++i)
           if (states[i]["name"] == "SuperVarko") states.erase(i);
       },
       "the super slash's pose (with \"Default\", the rest pose) is missing"},
      {"one enemy left at rest", [&](json& st) { (*track(st, "Panel4/Mount"))["keys"] = json::parse("[[0, [0, -0.42]]]"); },
       "the five enemies must stand on the slash line"},
      {"a mount the pose forgets",
       [&](json& states) {
         for (json& st : states)
           if (st["name"] == "SuperVarko") {
             json& tr = st["clip"]["tracks"];
             for (size_t i = 0; i < tr.size(); ++i)
               if (tr[i]["path"] == "Panel2/Mount") tr.erase(i);
           }
       },
       "keys no track"},
      {"the hero's anchor moved", [&](json& st) { (*track(st, "HeroPos"))["keys"] = json::parse("[[0, [0, 0.6]]]"); },
       "must stay at rest, as in \"Default\""},
      {"a leaf lifted over the bar", [&](json& st) { (*track(st, "Panel3"))["keys"] = json::parse("[[0, [3, 1.2]]]"); },
       "leaf 3's top at y 2.08"},
  };
  WritePattern1(0.39, 1.0, 1.6, 2.4, 3.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditPose(c.edit);
    const std::vector<std::string> errors = Check();
    if (!*c.words) {
      for (const std::string& e : errors) ADD_FAILURE() << e;
      continue;
    }
    ExpectOnly(errors, ControllerFile() + ": state \"SuperVarko\": ", c.words, File(1));
  }
}

TEST_F(BrokenPatternFixture, AStageNamingAMissingPatternIsRefused) {
  WritePattern1(0.39, 1.0, 1.6, 2.4, 3.0);
  MissionTable table;
  table.rows.push_back(Speeds(7, 0.95f, 1.0f, 0, 2));
  PatternRig rig;
  std::string error;
  ASSERT_TRUE(rig.Build(error)) << error;
  std::vector<PatternReport> reports;
  std::vector<std::string> errors;
  CheckPatterns(rig, table, reports, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("JocJaPattern.anim.json: no state \"Pattern_2\", yet stages 7 play pattern 2"),
            std::string::npos)
      << errors[0];
}

}  // namespace
}  // namespace vz
