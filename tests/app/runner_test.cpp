#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../kit/scratch_dir.h"
#include "platform/content_dirs.h"
#include "platform/data_dir_lock.h"
#include "platform/prefs_store.h"
#include "platform/resources.h"
#include "../support/game_run.h"

namespace {

// status is the exit code, or -1 when the pipe could not be opened or the shell did not exit
// normally. Since -1 also satisfies "not 0", a test of refusals has to check the text in out as
// well.
struct RunResult {
  int status;
  std::string out;
};

RunResult Exec(const std::string& args) {
  vz::test::GameRun run = vz::test::RunGame(args);
  return {run.status, std::move(run.out)};
}

// A run of an example scene, by the executable that has its components.
RunResult ExecExample(const std::string& args) {
  vz::test::GameRun run = vz::test::RunGame(args, "", VZ_EXAMPLES_EXE);
  return {run.status, std::move(run.out)};
}

// A data or content folder of the run's own.
struct TempDir {
  vz::test::ScratchDir scratch;
  const std::filesystem::path& path = scratch.path();
};

TEST(Runner, HeadlessRunTracesWritesAndDumpsTheSave) {
  TempDir data;
  const RunResult r = ExecExample("--headless --scene SeamCheck --seconds 5 --trace --dump-prefs --data-dir " + data.path.string() +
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
  const RunResult again = ExecExample("--headless --scene SeamCheck --frames 1 --dump-prefs --data-dir " + data.path.string());
  EXPECT_NE(again.out.find("StageNo int 7"), std::string::npos) << again.out;
}

// One game per save: a second copy started on a folder that a running copy
// holds (here this test process, in the middle of a purchase's writes) says
// so, naming the folder, and stops before it reads or writes anything there;
// the first copy saves on untouched. A copy that was killed leaves a lock
// that blocks nobody.
TEST(Runner, ASecondCopyOnASaveInUseRefusesAndAKilledCopyBlocksNobody) {
  TempDir data;
  const std::string dir = data.path.string();
  const auto listing = [&] {
    std::string out;
    for (const auto& e : std::filesystem::directory_iterator(data.path))
      out += e.path().filename().string() + ":" + std::to_string(std::filesystem::file_size(e.path())) + " ";
    return out;
  };
  {
    vz::DataDirLock first;
    std::string why;
    ASSERT_EQ(first.Acquire(dir, &why), vz::DataDirLock::Result::Locked) << why;
    vz::PrefsStore save;
    ASSERT_TRUE(save.Open(dir + "/prefs.sqlite3"));
    save.SetInt("MNCount", 10000);
    const std::string files = listing();
    const RunResult second = Exec("--headless --scene MainLobby2 --seconds 3 --dump-prefs --data-dir " + dir);
    EXPECT_EQ(second.status, 3) << second.out;
    EXPECT_NE(second.out.find("the data folder '" + dir + "' is in use by another copy of the game"), std::string::npos)
        << second.out;
    EXPECT_EQ(second.out.find("MNCount"), std::string::npos) << "nothing read: " << second.out;
    EXPECT_EQ(listing(), files) << "nothing written";
    save.SetInt("HasNinjaNo3", 1);
  }
  vz::PrefsStore reopened;
  ASSERT_TRUE(reopened.Open(dir + "/prefs.sqlite3"));
  EXPECT_EQ(reopened.GetInt("MNCount"), 10000);
  EXPECT_EQ(reopened.GetInt("HasNinjaNo3"), 1);

  // A copy killed while it holds the folder.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t crashed = fork();
  ASSERT_GE(crashed, 0);
  if (crashed == 0) {
    vz::DataDirLock lock;
    std::string why;
    const char ok = lock.Acquire(dir, &why) == vz::DataDirLock::Result::Locked ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  kill(crashed, SIGKILL);
  waitpid(crashed, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(std::filesystem::exists(data.path / vz::DataDirLock::kFileName)) << "the lock file stays behind";
  const RunResult next = Exec("--headless --scene MainLobby2 --frames 2 --dump-prefs --data-dir " + dir);
  EXPECT_EQ(next.status, 0) << next.out;
  EXPECT_NE(next.out.find("MNCount int 10000"), std::string::npos) << next.out;
}

// The game opens on the title. A new save's first start asks for the screen
// effect, plays the opening story and then stage 1 of theme 0; the next
// start goes from the title straight to the lobby.
TEST(Runner, ANewSaveStartsAtTheTitleThenTheStoryThenStageOne) {
  TempDir data;
  const std::string script = (data.path / "start.vzs").string();
  // A press by operation goes through the pointer: the finger goes down in one frame and lifts in
  // the next, and the click comes with the lift. At 30 frames a second the press at 2 s is
  // therefore traced at 2.067, two frames later, and the one at 1 s at 1.067.
  std::ofstream(script) << "at 1 press @Title.StarButton\nat 2 press @Title.CrtSelect\n";
  const std::string args = "--headless --seconds 30 --trace --dump-prefs --script " + script + " --data-dir " + data.path.string();
  const RunResult first = Exec(args);
  ASSERT_EQ(first.status, 0) << first.out;
  const size_t title = first.out.find("t=0.000 scene Title\n");
  const size_t story = first.out.find(" scene Tutorial\n");
  const size_t stage = first.out.find(" stage-start 1\n");
  EXPECT_NE(title, std::string::npos) << first.out;
  EXPECT_NE(first.out.find("t=2.067 button Title/Canvas/CrtSelectGUI/Window/KeepOff\n"), std::string::npos) << first.out;
  // These two are assertions because npos is the largest size_t: with the stage line absent, the
  // comparison of story and stage below would still pass.
  ASSERT_NE(story, std::string::npos) << first.out;
  ASSERT_NE(stage, std::string::npos) << first.out;
  EXPECT_LT(title, story);
  EXPECT_LT(story, stage);
  EXPECT_NE(first.out.find("FirstGame int 1\n"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("StageNo int 1\n"), std::string::npos) << first.out;

  // The arguments are identical, so only the save left by the first run can change the outcome.
  // The script still tries the screen effect choice, and its refusal as hidden shows that the
  // question was not asked again.
  const RunResult again = Exec(args);
  EXPECT_EQ(again.out.find("scene Tutorial"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("t=1.067 button Title/Canvas/StartButton\n"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("press-refused @Title.CrtSelect: hidden"), std::string::npos) << "no effect choice\n" << again.out;
  // Either line proves that the title chose the lobby, whether or not that scene loads. The exit
  // status of this run is left unchecked, since a scene that cannot load ends the run with a
  // failing one.
  const bool lobby = again.out.find(" scene MainLobby2\n") != std::string::npos ||
                     again.out.find("the scene \"MainLobby2\" could not be loaded") != std::string::npos;
  EXPECT_TRUE(lobby) << again.out;
}

// Both bots start the game from the title as a player would: start, keep
// the screen effect off, watch the story, play stage 1.
TEST(Runner, TheBotsStartTheGameFromTheTitle) {
  for (const char* bot : {"--autoplay", "--autoplay=human"}) {
    SCOPED_TRACE(bot);
    // Made inside the loop so that each bot meets a new save; with a shared one the second bot
    // would go to the lobby and never see the story.
    TempDir data;
    const RunResult r = Exec(std::string("--headless --seconds 30 --trace --dump-prefs ") + bot + " --data-dir " +
                             data.path.string());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" bot tap Title/Canvas/StartButton\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" bot tap Title/Canvas/CrtSelectGUI/Window/KeepOff\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" scene Tutorial\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" stage-start 1\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("CrtOnCheckOn int 1"), std::string::npos) << r.out;
  }
}

// The perfect bot beats the first boss through the pointer: the first
// victory pays 5000 gold and opens theme 1, a second one pays nothing.
TEST(Runner, TheBotBeatsTheBossAndTheFirstVictoryAlonePays) {
  // Declared outside the loop so that the second fight starts from the save of the first. A second
  // payment would raise MNCount from 5000 to 10000, and the same check in both rounds would then
  // fail.
  TempDir data;
  const std::string args = "--headless --scene Boss --set CurrentThemeNo=0 --set StageNo=1 --autoplay --seconds 40 --trace "
                           "--dump-prefs --games-service offline --data-dir " + data.path.string();
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first victory" : "second victory");
    const RunResult r = Exec(args);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("t=0.000 boss-start 0\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" boss-end victory\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("boss-end defeat"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("MNCount int 5000\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("OpenTheme_1 int 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Theme1StageClear_1 int 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("BossClear_0 int 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("AchieveDone_11 int 1\n"), std::string::npos) << "recorded offline too\n" << r.out;
  }
}

// A content folder whose lobby file is broken: leaving the defeat screen
// for the lobby stops the run with the scene named and a failing status,
// nothing faked.
TEST(Runner, AChangeToASceneThatCannotLoadStopsTheRunWithItsName) {
  TempDir data, content;
  namespace fs = std::filesystem;
  // The shipped content (its folders linked, the scenes copied) but for the lobby's scene.
  const fs::path shipped = vz::ContentRoot();
  for (const auto& e : fs::directory_iterator(shipped)) {
    const fs::path to = content.path / e.path().filename();
    // The scenes must be real copies: the write below replaces a file in that folder, and through
    // a link it would overwrite the shipped lobby scene.
    if (e.path().filename() == "scenes") fs::copy(e.path(), to, fs::copy_options::recursive);
    else if (e.is_directory()) fs::create_directory_symlink(e.path(), to);
    else fs::copy(e.path(), to);
  }
  // The file exists but its JSON breaks off inside an object, so the load fails on the content and
  // not on a missing file.
  std::ofstream(content.path / "scenes" / "MainLobby2.scene.json") << "{ \"objects\": [ { \"name\": ";
  const std::string script = (data.path / "lobby.vzs").string();
  std::ofstream(script) << "at 9 press Canvas/GameOverGUI/Lobby\n";
  // No bot plays here and the script's one press comes at 9 s, so the fight gets no input and is
  // expected to be lost by then. A press by path clicks the button directly, which is why it is
  // traced at 9.000 with no pointer delay; 9.033 would be the next frame.
  const RunResult r = Exec("--headless --scene Boss --set CurrentThemeNo=0 --set StageNo=1 --seconds 20 --trace --script " +
                           script + " --data-dir " + data.path.string() + " --content " + content.path.string());
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find(" boss-end defeat\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("t=9.000 button Canvas/GameOverGUI/Lobby\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("vorazavivo: stopped: the scene \"MainLobby2\" could not be loaded"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("t=9.033"), std::string::npos) << "the run stopped at the change\n" << r.out;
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
                        // An example, which the game does not carry: the message says where it is.
                        Case{"--headless --scene SdlDemo --data-dir " + d.path.string(),
                             "no such scene in the game (content/examples holds it: vorazavivo-examples plays the examples)"},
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
      << R"({ "objects": [ { "name": "Probe", "components": [ { "type": "StageItem", "fields": { "StageNo": "three" } } ] } ] })";
  std::ofstream(content.path / "scenes" / "BrokenHud.scene.json")
      << R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [)"
         R"( { "name": "Clock", "components": [ { "type": "Anchor", "fields": { "Edge": "upper-right" } } ] } ] } ] })";
  const RunResult r = Exec("--check-content --content " + content.path.string());
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Broken.scene.json: object \"Probe\", StageItem.StageNo: expected an integer"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("BrokenHud.scene.json: object \"Canvas/Clock\", Anchor: Edge: \"upper-right\" is not an edge"),
            std::string::npos)
      << r.out;
}

// The built art lists are checked as the scenes read them: an atlas.json
// whose page sizes are not its pages' (every scene that draws would refuse
// it) is a fault, naming the page and both sizes.
TEST(Runner, ContentCheckReadsTheBuiltArtIndexAndItsPages) {
  TempDir content;
  namespace fs = std::filesystem;
  fs::copy(vz::ContentRoot(), content.path, fs::copy_options::recursive);
  const fs::path built = vz::BuiltArtDir();
  for (const auto& e : fs::directory_iterator(built)) {
    const fs::path to = content.path / "art" / e.path().filename();
    if (e.path().extension() == ".png") fs::create_symlink(e.path(), to);
    else if (e.is_regular_file()) fs::copy_file(e.path(), to, fs::copy_options::overwrite_existing);
  }
  ASSERT_EQ(Exec("--check-content --content " + content.path.string()).status, 0);
  std::ifstream in(content.path / "art" / "atlas.json");
  std::string index((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const size_t page0 = index.find("\"file\": \"atlas_0.png\"");
  ASSERT_NE(page0, std::string::npos);
  const size_t w = index.find("\"w\": ", page0) + 5;
  const size_t end = index.find_first_not_of("0123456789", w);
  const std::string width = index.substr(w, end - w);
  index.replace(w, end - w, std::to_string(std::stoi(width) + 2));
  std::ofstream(content.path / "art" / "atlas.json", std::ios::trunc) << index;
  const RunResult r = Exec("--check-content --content " + content.path.string());
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("atlas_0.png: page is " + width + "x"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("but atlas.json says " + std::to_string(std::stoi(width) + 2) + "x"), std::string::npos) << r.out;
}

// Content that loaded although it was broken: each fault is refused by the
// checker, naming the file and the field, and a template's fault once.
TEST(Runner, ContentCheckRefusesPicturesTextsAndNumbersThatOnlyLookSound) {
  TempDir content;
  namespace fs = std::filesystem;
  fs::copy(vz::ContentRoot(), content.path, fs::copy_options::recursive);
  std::ofstream(content.path / "art" / "test" / "garbage.svg") << "\x89PNG\r\n\x1a\nnot a picture";
  std::ofstream(content.path / "art" / "test" / "sizeless.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 8\"/>";
  {  // Kaze's name in Latin-1
    std::ifstream in(content.path / "GameData" / "NinjaData.csv", std::ios::binary);
    std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    csv.replace(csv.find("0,Kaze,"), 7, "0,K\xE4ze,");
    std::ofstream(content.path / "GameData" / "NinjaData.csv", std::ios::binary) << csv;
  }
  {  // the enemies' trigger box, which every pattern measures
    std::ifstream in(content.path / "templates" / "Enemy.json", std::ios::binary);
    std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t size = t.find("\"Size\"");
    t.replace(t.find("0.36", size), 4, "1e38");
    std::ofstream(content.path / "templates" / "Enemy.json", std::ios::binary) << t;
  }
  std::ofstream(content.path / "scenes" / "Numbers.scene.json") << R"({ "objects": [ { "name": "Far", "rotation": 1e308 } ] })";
  // Every number in bounds, but the scales multiply past a float.
  std::ofstream(content.path / "scenes" / "Scales.scene.json") << R"({ "objects": [
    { "name": "A", "scale": [1e9, 1e9], "children": [ { "name": "B", "scale": [1e9, 1e9], "children": [
      { "name": "C", "scale": [1e9, 1e9], "children": [ { "name": "D", "scale": [1e9, 1e9],
        "components": [ { "type": "BoxCollider2D", "fields": { "Size": [1e9, 1] } } ] } ] } ] } ] } ] })";
  // Characters the installed collection has but the bundled font, cut to
  // the game's own texts, has not.
  std::ofstream(content.path / "scenes" / "Rest.scene.json") << R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Sign", "components": [ { "type": "Label", "fields": { "Text": "휴 寿 OK" } } ] } ] } ] })";
  const RunResult r = Exec("--check-content --content " + content.path.string());
  EXPECT_EQ(r.status, 1) << r.out;
  for (const std::string& says : {
           std::string("Rest.scene.json: object \"Canvas/Sign\", field Label.Text: \"휴 寿 OK\" has characters the fonts "
                       "Noto Sans CJK JP (NotoSansCJKjp-Regular.subset.otf) and Noto Sans CJK JP "
                       "(NotoSansCJKjp-Bold.subset.otf) cannot draw: U+D734 U+5BFF"),
           std::string("art/test/garbage.svg: no <svg> element within the first 4096 bytes"),
           std::string("art/test/sizeless.svg: width: missing on the <svg> element"),
           std::string("NinjaData.csv: row 2 (id 0), column ninjaName: the text is not valid UTF-8 (byte 2 of the cell)"),
           std::string("Numbers.scene.json: object \"Far\", rotation: 1e+308 is too large"),
           std::string("Scales.scene.json: object \"A/B/C/D\", BoxCollider2D: Size: the box is not of finite size in the world"),
           std::string("Enemy.json: object \"Maps/Map0/Panel1/Mount/Enemy\", BoxCollider2D.Size: entry 0: 1e+38 is too large"),
       })
    EXPECT_NE(r.out.find(says), std::string::npos) << says << "\n" << r.out;
  EXPECT_EQ(r.out.find(": pattern "), std::string::npos) << "the template is at fault, not each pattern\n" << r.out;
}

}  // namespace

// The layout check judges the frame the game really draws: a label too small
// for a phone and a button half out of its panel are found by their paths,
// and the same screen laid out well passes.
TEST(Runner, CheckLayoutAtFindsWhatThePlayerWouldSeeWrong) {
  TempDir content, data;
  namespace fs = std::filesystem;
  fs::copy(vz::ContentRoot(), content.path, fs::copy_options::recursive);
  auto scene = [&](const char* name, int fontSize, int buttonX) {
    std::ofstream(content.path / "scenes" / (std::string(name) + ".scene.json"))
        << R"({ "objects": [ { "name": "Camera", "components": [ { "type": "Camera" } ] },)"
           R"( { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [)"
           R"( { "name": "Panel", "components": [ { "type": "Image", "fields": { "Sprite": "ui/panel_dark", "Size": [800, 500] } } ],)"
           R"(   "children": [)"
           R"(   { "name": "Title", "position": [0, 150, 0], "components": [ { "type": "Label", "fields": { "Text": "STAGE CLEAR", "FontSize": )"
        << fontSize << R"(, "Size": [700, 100] } } ] },)"
           R"(   { "name": "Ok", "position": [)" << buttonX
        << R"(, -150, 0], "components": [ { "type": "Image", "fields": { "Sprite": "ui/button_wide", "Size": [300, 110] } },)"
           R"(     { "type": "Button" } ] } ] } ] } ] })";
  };
  scene("LayoutBad", 24, 320);
  scene("LayoutGood", 56, 0);
  const std::string common = " --headless --check-layout-at 0.5 --content " + content.path.string() + " --data-dir " +
                             data.path.string();
  const RunResult bad = Exec("--scene LayoutBad" + common);
  EXPECT_EQ(bad.status, 1) << bad.out;
  EXPECT_NE(bad.out.find("layout: Canvas/Panel/Title \"STAGE CLEAR\": too small (capitals "), std::string::npos)
      << bad.out;
  EXPECT_NE(bad.out.find(" px, the floor is 26)"), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find("layout: Canvas/Panel/Ok: sticks out of its panel Canvas/Panel"), std::string::npos) << bad.out;
  const RunResult good = Exec("--scene LayoutGood" + common);
  EXPECT_EQ(good.status, 0) << good.out;
  EXPECT_EQ(good.out.find("layout:"), std::string::npos) << good.out;
}
