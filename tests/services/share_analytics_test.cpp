#include <gtest/gtest.h>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <chrono>
#include <future>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../kit/scratch_dir.h"
#include "../kit/world.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/resources.h"
#include "platform/scene_loader.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"
#include "services/analytics_bridge.h"
#include "services/local_analytics.h"
#include "services/local_share_sheet.h"
#include "services/screen_share.h"
#include "services/share_notice.h"

namespace vz {
namespace {

// What a PNG file says of itself: its size and its text chunks.
struct PngInfo {
  // Both stay 0 when the file cannot be opened or its header cannot be read.
  int w = 0, h = 0;
  std::map<std::string, std::string> text;
};
PngInfo ReadPng(const std::string& file) {
  PngInfo out;
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return out;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this line with a value other than 0. The reading is
  // then skipped and the clean-up below still runs.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    // Reads up to the image data and no further, so text chunks stored after the picture would not
    // be found.
    png_read_info(png, info);
    out.w = static_cast<int>(png_get_image_width(png, info));
    out.h = static_cast<int>(png_get_image_height(png, info));
    png_textp chunks = nullptr;
    int n = png_get_text(png, info, &chunks, nullptr);
    // The chunks belong to libpng and go with the info struct, so their text is copied here. Of
    // two chunks with the same key the later one wins.
    for (int i = 0; i < n; ++i) out.text[chunks[i].key] = chunks[i].text;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return out;
}

TEST(PicturesDir, FollowsTheDesktopsOwnSettingThenItsUserDirsThenHome) {
  const test::ScratchDir scratch;
  const auto& dir = scratch.path();
  std::ofstream(dir / "user-dirs.dirs") << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  const std::string cfg = dir.string();
  struct Case {
    std::map<std::string, std::string> env;
    std::string want;
  } cases[] = {
      {{{"XDG_PICTURES_DIR", "/srv/pics"}, {"HOME", "/home/a"}}, "/srv/pics"},
      {{{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", cfg}}, "/home/a/Bilder"},
      {{{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", "/nowhere"}}, "/home/a/Pictures"},
      {{{"XDG_PICTURES_DIR", "relative/path"}, {"HOME", "/home/a"}, {"XDG_CONFIG_HOME", "/nowhere"}}, "/home/a/Pictures"},
  };
  for (const Case& c : cases) {
    auto env = [&](const char* v) -> const char* {
      auto it = c.env.find(v);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(PicturesDir(env), c.want);
  }
}

// The sharing panel, in a scene whose screen capture hands back a
// picture of the labels as they were when it was taken.
class LabelCapture : public Capture {
 public:
  explicit LabelCapture(Services& s) : services_(s) {}
  Label* title = nullptr;
  std::string titleAtCapture;
  // Notes the title at the moment of the call, then hands the picture over later through the
  // services' queue. Picture and callback are copied into the posted function because both must
  // outlive this call.
  void CaptureScreen(int w, int h, std::function<void(const Picture&)> done) override {
    titleAtCapture = title ? title->Text : "";
    // Four bytes a pixel; the width is widened first, so the product is worked out in size_t and
    // not in int.
    Picture p{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4, 200)};
    services_.Post([done, p] { done(p); });
  }

 private:
  Services& services_;
};

TEST(ScreenShare, TheClassTitleAndRecordAreOnThePanelBeforeThePictureIsTaken) {
  const test::ScratchDir scratch;
  const auto& dir = scratch.path();
  test::World w(test::Content::AsIs);
  w.store.SetInt("CurrentThemeNo", 2);
  w.store.SetInt("StageNo", 21);  // shared from the result of theme 2's infinite mode
  w.store.SetInt("BestStageClear_2", 17);
  LabelCapture capture(w.engine.services);
  LocalShareSheet sheet(w.engine.services, (dir / "Pictures").string());
  std::vector<LocalShareSheet::Outcome> outcomes;
  sheet.onShared = [&](const LocalShareSheet::Outcome& o) { outcomes.push_back(o); };
  w.engine.services.capture = &capture;
  w.engine.services.share = &sheet;
  ScreenShare* panel = nullptr;
  Label* best = nullptr;
  ASSERT_TRUE(w.engine.LoadSceneWith("share", [&](Scene& s, std::string&) {
    s.CreateObject("Profile")->AddComponent<VarkoDataCheck>();
    GameObject* o = s.CreateObject("Share");
    panel = o->AddComponent<ScreenShare>();
    capture.title = panel->ClassNameText = s.CreateObject("Class", o)->AddComponent<Label>();
    best = panel->BestScoreText = s.CreateObject("Best", o)->AddComponent<Label>();
    panel->ShareLoadingGUI = s.CreateObject("Loading", o);
    o->SetActive(false);
    return true;
  }));
  panel->gameObject->SetActive(true);
  // The file is written by a thread of its own: give it real time.
  for (int i = 0; i < 30 * 20 && outcomes.empty(); ++i) {
    w.engine.Step(1.0 / 30);
    if (i > 30) usleep(5000);
  }
  EXPECT_EQ(capture.titleAtCapture, "ASSASSIN CLASS");
  EXPECT_EQ(best->Text, "17");
  ASSERT_EQ(outcomes.size(), 1u);
  ASSERT_TRUE(outcomes[0].ok) << outcomes[0].error;
  EXPECT_EQ(outcomes[0].path.rfind((dir / "Pictures" / "vorazavivo-").string(), 0), 0u) << outcomes[0].path;
  PngInfo png = ReadPng(outcomes[0].path);
  EXPECT_EQ(png.w, 800);
  EXPECT_EQ(png.h, 480);
  EXPECT_EQ(png.text["Title"], "VORAZAVIVO");
  EXPECT_EQ(png.text["Description"], "SHARE MY BEST");
  for (int i = 0; i < 30 * 3; ++i) w.engine.Step(1.0 / 30);
  EXPECT_FALSE(panel->gameObject->activeSelf()) << "the panel closes itself";
  w.engine.services.UseStandIns();
}

// A share whose capture gives no picture (a build without one) hands
// nothing to the share sheet: it traces why and tells the player, instead
// of closing as if it had shared.
TEST(ScreenShare, ACaptureWithoutAPictureIsTracedAndToldToThePlayer) {
  test::World w;
  w.store.SetInt("StageNo", 21);
  w.UseSceneFiles();
  ScreenShare* panel = nullptr;
  ASSERT_TRUE(w.engine.LoadSceneWith("share", [&](Scene& s, std::string&) {
    s.CreateObject("Profile")->AddComponent<VarkoDataCheck>();
    GameObject* o = s.CreateObject("Share");
    panel = o->AddComponent<ScreenShare>();
    panel->ShareLoadingGUI = s.CreateObject("Loading", o);
    o->SetActive(false);
    return true;
  }));
  EnableTrace(true);
  testing::internal::CaptureStdout();
  panel->gameObject->SetActive(true);
  Scene* notice = nullptr;
  for (int i = 0; i < 30 && !notice; ++i) {
    w.engine.Step(1.0 / 30);
    notice = w.engine.overlay();
  }
  const std::string out = testing::internal::GetCapturedStdout();
  EnableTrace(false);
  EXPECT_NE(out.find(" share failed: this build has no screen capture\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("service Share.Share"), std::string::npos) << "nothing handed to the share sheet\n" << out;
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->name(), "ShareNotice");
  const ShareNotice* n = notice->Single<ShareNotice>();
  ASSERT_NE(n, nullptr);
  EXPECT_NE(n->Message->Text.find("this build has no screen capture"), std::string::npos) << n->Message->Text;
}

TEST(LocalShareSheet, AFolderThatCannotBeWrittenIsReportedNotACrash) {
  // A "folder" that is a file: nobody, root included, can write below it.
  const test::ScratchDir scratch;
  const auto dir = scratch.path() / "not-a-folder";
  std::ofstream(dir) << "a file";
  Engine engine;
  LocalShareSheet sheet(engine.services, (dir / "Pictures").string());
  std::vector<LocalShareSheet::Outcome> outcomes;
  sheet.onShared = [&](const LocalShareSheet::Outcome& o) { outcomes.push_back(o); };
  sheet.Share(Picture{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 0)}, "VORAZAVIVO", "SHARE MY BEST");
  for (int i = 0; i < 100 && outcomes.empty(); ++i) {
    usleep(10000);
    engine.Step(1.0 / 30);
  }
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].ok);
  EXPECT_NE(outcomes[0].error.find(dir.string()), std::string::npos) << outcomes[0].error;
}

TEST(WritePngWithText, AFileThereIsNeverWrittenOver) {
  const test::ScratchDir scratch;
  const auto& dir = scratch.path();
  const std::string file = (dir / "a.png").string();
  std::ofstream(file) << "keep me";
  std::string error;
  EXPECT_FALSE(WritePngWithText(file, Picture{2, 2, std::vector<std::uint8_t>(16, 0)}, {}, error));
  std::ifstream in(file);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "keep me");
}

std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(LocalAnalytics, SessionsFollowTheAppAndEventsAreJsonLines) {
  const test::ScratchDir scratch;
  const auto& dir = scratch.path();
  const std::string file = (dir / "analytics.jsonl").string();
  test::World w(test::Content::AsIs);
  {
    LocalAnalytics analytics(file, [&] { return w.store.GetInt("AnalyticsOff") == 1; });
    w.engine.services.analytics = &analytics;
    ASSERT_TRUE(w.engine.LoadSceneWith("a", [](Scene& s, std::string&) {
      s.CreateObject("Bridge")->AddComponent<AnalyticsBridge>();
      return true;
    }));
    w.engine.Step(1.0 / 30);
    w.engine.services.analytics->FirstTime("ContinueChoose");
    w.engine.services.analytics->Retention("DieafterContinueYes");
    w.engine.SetAppPaused(true);
    w.engine.SetAppPaused(false);
    w.store.SetInt("AnalyticsOff", 1);  // the player's setting takes effect at once
    w.engine.services.analytics->FirstTime("ThemeSelet1");
    w.store.SetInt("AnalyticsOff", 0);
    w.engine.services.analytics->FirstTime("InfinityChoose0");
    w.engine.services.UseStandIns();
  }  // the app quits: its session ends
  std::vector<std::string> kinds;
  for (const std::string& l : Lines(file)) {
    const auto j = json::parse(l);
    ASSERT_TRUE(j["t"].is_string());
    EXPECT_EQ(j["t"].get<std::string>().size(), 20u) << l;  // 2026-12-24T15:40:02Z
    kinds.push_back(j["kind"].get<std::string>() + (j.contains("name") ? " " + j["name"].get<std::string>() : ""));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"session-start", "first-time ContinueChoose",
                                             "retention DieafterContinueYes", "session-end", "session-start",
                                             "first-time InfinityChoose0", "session-end"}));
}

// A session is one stretch of play in the foreground: scene after scene
// (the lobby, a stage, its retry), each with its own bridge, is one session;
// it ends when the app goes to the background and at quit, and a new one
// starts on the return.
TEST(LocalAnalytics, ASessionLastsAcrossSceneLoadsUntilThePause) {
  const test::ScratchDir scratch;
  const auto& dir = scratch.path();
  const std::string file = (dir / "analytics.jsonl").string();
  test::World w(test::Content::AsIs);
  {
    LocalAnalytics analytics(file, nullptr);
    w.engine.services.analytics = &analytics;
    for (const char* name : {"MainLobby2", "Play2", "Play2"}) {
      ASSERT_TRUE(w.engine.LoadSceneWith(name, [](Scene& s, std::string&) {
        s.CreateObject("Bridge")->AddComponent<AnalyticsBridge>();
        return true;
      }));
      w.engine.Step(1.0 / 30);
    }
    w.engine.SetAppPaused(true);
    w.engine.SetAppPaused(false);
    ASSERT_TRUE(w.engine.LoadSceneWith("MainLobby2", [](Scene& s, std::string&) {
      s.CreateObject("Bridge")->AddComponent<AnalyticsBridge>();
      return true;
    }));
    w.engine.Step(1.0 / 30);
    w.engine.services.UseStandIns();
  }
  std::vector<std::string> kinds;
  for (const std::string& l : Lines(file)) kinds.push_back(json::parse(l)["kind"].get<std::string>());
  EXPECT_EQ(kinds, (std::vector<std::string>{"session-start", "session-end", "session-start", "session-end"}));
}

// Quietly: the game goes on, and the player's log holds one warning that
// names the file, not one a dropped event.
TEST(LocalAnalytics, AFileThatCannotBeWrittenDropsEventsQuietly) {
  const test::ScratchDir scratch;
  const auto blocker = scratch / "not-a-folder";
  std::ofstream(blocker) << "a file";  // nobody, root included, can write below it
  const std::string file = (blocker / "analytics.jsonl").string();
  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> logged;
  SetLogSink(
      [](LogLevel l, std::string_view m, void* out) {
        static_cast<std::vector<Line>*>(out)->push_back({l, std::string(m)});
      },
      &logged);
  {
    LocalAnalytics analytics(file, nullptr);
    analytics.StartSession();
    analytics.FirstTime("FirstGameDone");
    analytics.Flush();
    analytics.Retention("Day1");
    analytics.EndSession();
    analytics.Flush();
  }
  SetLogSink(nullptr, nullptr);
  ASSERT_EQ(logged.size(), 1u) << "one warning for the file, whatever was dropped";
  EXPECT_EQ(logged[0].level, LogLevel::Warn);
  EXPECT_EQ(logged[0].text.rfind("analytics: cannot write " + file + " (", 0), 0u) << logged[0].text;
  EXPECT_NE(logged[0].text.find("events are dropped"), std::string::npos) << logged[0].text;
  EXPECT_FALSE(std::filesystem::exists(file));
  std::ifstream in(blocker);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "a file") << "nothing was written in its place";
}

// A FIFO (or anything but a regular file) at the file's name is refused,
// never waited on: the game that wrote into one could never exit. A file
// that ends inside a line (a run killed while it wrote) gets the next event
// on a new line.
TEST(LocalAnalytics, AFifoIsRefusedAndAFileEndingInsideALineGetsANewLine) {
  const test::ScratchDir scratch;
  const auto& dir = scratch.path();
  const std::string fifo = (dir / "fifo.jsonl").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto done = std::async(std::launch::async, [&] {
    LocalAnalytics analytics(fifo, nullptr);
    analytics.StartSession();
    analytics.Flush();
  });
  ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the writer blocked on the FIFO";
  // A reader on the FIFO does not make it a file to write into either.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string problem;
  EXPECT_FALSE(AppendLines(fifo, "{}\n", &problem));
  EXPECT_EQ(problem, "not a regular file");
  char buf[8];
  EXPECT_LE(::read(reader, buf, sizeof buf), 0) << "nothing went into the FIFO";
  ::close(reader);

  const std::string file = (dir / "analytics.jsonl").string();
  { std::ofstream(file) << "{\"t\":\"2026-12-24T15:40:02Z\",\"kind\":\"sess"; }
  {
    LocalAnalytics analytics(file, nullptr);
    analytics.FirstTime("FirstGameDone");
    analytics.Flush();
  }
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(json::parse(lines[1], nullptr, false)["name"], "FirstGameDone") << lines[1];
}

}  // namespace
}  // namespace vz
