// The runner's script: fingers by id, and "press @TYPE.OP", which finds a
// button by the operation it calls, presses it through the pointer when a
// player could, and says why not otherwise; bad lines name file and line.
#include "app/script.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../kit/scratch_dir.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "../support/full_hd_screen.h"

namespace vz {
namespace {

using Lines = std::vector<std::string>;

// What the buttons of the fixture call: a shop that picks by number, and
// items that open, told apart by a described field.
class PressProbe : public Component {
  VZ_COMPONENT(PressProbe)
 public:
  int No = 0;
  std::string Label;
  Lines* log = nullptr;
  static void Describe(TypeBuilder<PressProbe>& t) {
    t.Field("No", &PressProbe::No).Field("Label", &PressProbe::Label);
    t.Op("Pick", &PressProbe::Pick).Op("Open", &PressProbe::Open).Op("Name", &PressProbe::Name);
  }
  void Pick(int n) { log->push_back("Pick " + std::to_string(n)); }
  void Open() { log->push_back("Open " + std::to_string(No)); }
  void Name(std::string s) { log->push_back("Name " + s); }
};
VZ_REGISTER(PressProbe)

// One canvas on a 1920 x 1080 screen, buttons 100 x 60 in a row, in this
// scene order:
//   Pick1 -> Shop.Pick(1)   Gone5 -> Shop.Pick(5), hidden   Pick5 -> Shop.Pick(5)
//   Locked -> Shop.Pick(3), not interactable
//   Under -> Shop.Pick(4), then Cover on top of it (calls Shop.Name("cover"))
//   Far -> Shop.Pick(6), off the right edge of the screen
//   Open1, Open2 -> Item1.Open, Item2.Open    Open3 -> Item3.Open, hidden
//   Label -> Shop.Name("ok")
struct PressWorld {
  FullHdScreen backend;
  Engine e;
  Lines log;
  double now = 0;

  PressWorld() {
    e.backend = &backend;
    e.LoadSceneWith("t", [this](Scene& s, std::string&) {
      auto probe = [&](const char* name, int no) {
        auto* p = s.CreateObject(name)->AddComponent<PressProbe>();
        p->No = no;
        p->Label = std::string(name) + "!";
        p->log = &log;
        return p->gameObject;
      };
      GameObject* shop = probe("Shop", 0);
      GameObject* items[] = {probe("Item1", 1), probe("Item2", 2), probe("Item3", 3)};
      GameObject* canvas = s.CreateObject("Canvas");
      canvas->AddComponent<Canvas>();
      float x = -800;
      auto button = [&](const char* name, GameObject* target, const char* op, OpArg arg) {
        GameObject* o = s.CreateObject(name, canvas);
        o->localPosition = {x, 0, 0};
        x += 150;
        auto* b = o->AddComponent<Button>();
        b->Size = {100, 60};
        b->OnClick.push_back({target, op, arg});
        return b;
      };
      button("Pick1", shop, "Pick", 1);
      button("Gone5", shop, "Pick", 5)->gameObject->SetActive(false);
      button("Pick5", shop, "Pick", 5);
      button("Locked", shop, "Pick", 3)->Interactable = false;
      button("Under", shop, "Pick", 4);
      x -= 150;
      button("Cover", shop, "Name", std::string("cover"));
      button("Far", shop, "Pick", 6)->gameObject->localPosition.x = 1000;
      for (GameObject* item : items) button(("Open" + std::to_string(item->GetComponent<PressProbe>()->No)).c_str(), item, "Open", {});
      s.Find("Canvas/Open3")->SetActive(false);
      button("Label", shop, "Name", std::string("ok"));
      return true;
    });
  }

  // Runs the script for `frames` frames as the runner does; the trace
  // lines without their clock.
  Lines Run(const std::string& text, int frames) {
    Script script;
    std::string error;
    EXPECT_TRUE(script.Parse(text, "t.script", error)) << error;
    EnableTrace(true);
    testing::internal::CaptureStdout();
    for (int i = 0; i < frames; ++i) {
      e.input.BeginFrame();
      script.Apply(e, now);
      e.Step(1.0 / 30);
      now += 1.0 / 30;
    }
    std::istringstream out(testing::internal::GetCapturedStdout());
    EnableTrace(false);
    Lines lines;
    for (std::string l; std::getline(out, l);) lines.push_back(l.substr(l.find(' ') + 1));
    return lines;
  }
};

TEST(ScriptPress, FindsTheButtonByWhatItCallsOrSaysWhyNot) {
  struct Case {
    const char* script;
    Lines trace;
    Lines calls;
  };
  const Case cases[] = {
      {"at 0 press @PressProbe.Pick 1", {"button Canvas/Pick1"}, {"Pick 1"}},
      {"at 0 press @PressProbe.Pick 5.0", {"button Canvas/Pick5"}, {"Pick 5"}},  // the hidden one is passed over
      {"at 0 press @PressProbe.Name ok finger 4", {"button Canvas/Label"}, {"Name ok"}},
      {"at 0 press @PressProbe.Open", {"button Canvas/Open1"}, {"Open 1"}},  // the first in scene order
      {"at 0 press @PressProbe.Open No=2", {"button Canvas/Open2"}, {"Open 2"}},
      {"at 0 press @PressProbe.Open Label=Item2!", {"button Canvas/Open2"}, {"Open 2"}},
      {"at 0 press @PressProbe.Open No=3", {"press-refused @PressProbe.Open No=3: hidden"}, {}},
      {"at 0 press @PressProbe.Pick 3", {"press-refused @PressProbe.Pick 3: not pressable"}, {}},
      {"at 0 press @PressProbe.Pick 4", {"press-refused @PressProbe.Pick 4: covered by Canvas/Cover"}, {}},
      {"at 0 press @PressProbe.Pick 6", {"press-refused @PressProbe.Pick 6: off screen"}, {}},
      {"at 0 press @PressProbe.Pick 9", {"press-refused @PressProbe.Pick 9: no such button"}, {}},
      {"at 0 press @PressProbe.Open No=7", {"press-refused @PressProbe.Open No=7: no such button"}, {}},
      {"at 0 press @Button.Click", {"press-refused @Button.Click: no such button"}, {}},
      {"at 0 finger 2 down 10 10\nat 0 press @PressProbe.Pick 1 finger 2", {"press-refused @PressProbe.Pick 1: finger 2 is down"}, {}},
      // By path the button is clicked directly, and refused for the same reasons.
      {"at 0 press Canvas/Pick1", {"button Canvas/Pick1"}, {"Pick 1"}},
      {"at 0 press Canvas/Locked", {"press-refused Canvas/Locked: not pressable"}, {}},
      {"at 0 press Canvas/Gone5", {"press-refused Canvas/Gone5: hidden"}, {}},
      {"at 0 press Canvas/Nothing", {"press-refused Canvas/Nothing: no such button"}, {}},
      // Two fingers of a script hold two buttons at once.
      {"at 0 finger 1 down 160 540\nat 0 finger 2 down 460 540\nat 0.1 finger 2 up 460 540\nat 0.1 finger 1 up 160 540",
       {"button Canvas/Pick5", "button Canvas/Pick1"}, {"Pick 5", "Pick 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    PressWorld w;
    w.Run("", 1);  // the buttons have started
    EXPECT_EQ(w.Run(c.script, 5), c.trace);
    EXPECT_EQ(w.log, c.calls);
  }
}

TEST(ScriptPress, PressesThroughThePointerAndLiftsTheFingerNextFrame) {
  PressWorld w;
  w.Run("", 1);
  Script script;
  std::string error;
  ASSERT_TRUE(script.Parse("at 0 press @PressProbe.Open No=2 finger 3", "t.script", error)) << error;
  w.e.input.BeginFrame();
  script.Apply(w.e, 0);
  ASSERT_EQ(w.e.input.events.size(), 1u);
  const PointerEvent down = w.e.input.events[0];
  EXPECT_EQ(down.kind, PointerEvent::Kind::Down);
  EXPECT_EQ(down.finger, 3);
  // Open2 sits 250 reference pixels right of the centre: 1:1 on this screen.
  EXPECT_EQ(down.position.x, 960 + 250);
  EXPECT_EQ(down.position.y, 540);
  EXPECT_FALSE(script.Done()) << "the finger is still down";
  w.e.Step(1.0 / 30);
  EXPECT_TRUE(w.log.empty()) << "a press clicks when the finger lifts";

  w.e.input.BeginFrame();
  script.Apply(w.e, 1.0 / 30);
  ASSERT_EQ(w.e.input.events.size(), 1u);
  EXPECT_EQ(w.e.input.events[0].kind, PointerEvent::Kind::Up);
  EXPECT_EQ(w.e.input.events[0].touch, down.touch);
  EXPECT_TRUE(script.Done());
  w.e.Step(1.0 / 30);
  EXPECT_EQ(w.log, Lines{"Open 2"});
}

// "hold SECONDS" keeps the finger down that long: no lift until the
// script's clock has passed the press time plus the hold, then one lift.
TEST(ScriptPress, AHeldPressLiftsItsFingerOnceItsTimeIsUp) {
  PressWorld w;
  w.Run("", 1);
  Script script;
  std::string error;
  ASSERT_TRUE(script.Parse("at 0.5 press @PressProbe.Open No=2 finger 3 hold 0.25", "t.script", error)) << error;
  std::vector<std::pair<double, PointerEvent::Kind>> seen;
  for (int f = 0; f < 40; ++f) {
    const double now = f / 30.0;
    w.e.input.BeginFrame();
    script.Apply(w.e, now);
    for (const PointerEvent& ev : w.e.input.events) seen.push_back({now, ev.kind});
    w.e.Step(1.0 / 30);
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].second, PointerEvent::Kind::Down);
  EXPECT_NEAR(seen[0].first, 0.5, 1e-9);
  EXPECT_EQ(seen[1].second, PointerEvent::Kind::Up);
  EXPECT_NEAR(seen[1].first, 0.7667, 1e-3) << "the first frame at or after 0.75";
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(w.log, Lines{"Open 2"});
}

TEST(ScriptPress, BadLinesNameTheLineAndTheFault) {
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"at 0 press @NoSuchType.Open", "no component type \"NoSuchType\""},
      {"at 0 press @PressProbe.Jump", "PressProbe has no operation \"Jump\""},
      {"at 0 press @PressProbe.Open 3", "PressProbe.Open takes no argument"},
      {"at 0 press @PressProbe.Pick x", "PressProbe.Pick takes an integer argument, not \"x\""},
      {"at 0 press @PressProbe.Pick 1.5", "takes an integer argument"},
      {"at 0 press @PressProbe.Open Colour=red", "PressProbe has no described field \"Colour\""},
      {"at 0 press @PressProbe.Open No=1 No=2", "press takes one FIELD=VALUE"},
      {"at 0 press @PressProbe.Open =1", "names no field"},
      {"at 0 press @PressProbe.Pick 1 2", "unexpected \"2\""},
      {"at 0 press @PressProbe.Pick 1 finger", "finger expects ID"},
      {"at 0 press @PressProbe.Pick 1 finger 2 3", "unexpected \"3\" after the command"},
      {"at 0 press @PressProbe.Pick 1 hold", "hold expects SECONDS"},
      {"at 0 press @PressProbe.Pick 1 hold -1", "hold expects SECONDS"},
      {"at 0 press @PressProbe.Pick 1 hold 1e9", "hold expects SECONDS"},
      {"at 0 press @PressProbe.Pick 1 hold 0.5 finger 2", "unexpected \"finger\" after the command"},
      {"at 0 press @PressProbe", "press expects @TYPE.OP"},
      {"at 0 press @.Open", "press expects @TYPE.OP"},
      {"at 0 finger -1 down 1 2", "finger expects ID"},
      {"at 0 finger x down 1 2", "finger expects ID"},
      {"at 0 finger 1 tap 1 2", "finger 1 expects down, move or up X Y"},
      {"at 0 finger 1 down 1", "finger 1 down expects X Y"},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(script.Parse(std::string("# a comment\n") + c.line, "bad.script", error)) << c.line;
    EXPECT_NE(error.find("bad.script:2: "), std::string::npos) << c.line << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << ": " << error;
  }
}

}  // namespace
}  // namespace vz

namespace vz {
namespace {

// A script is a regular file of at most 16 MiB: a device would be read
// without end, a FIFO would block the start, a directory would be nothing.
TEST(ScriptFile, OnlyARegularFileOfASaneSizeIsRead) {
  const test::ScratchDir scratch;
  const std::string dir = scratch.str();
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = dir + "/big.vzs";
  { std::ofstream(big) << std::string(Script::kMostBytes + 1, '#'); }
  const std::string good = dir + "/good.vzs";
  { std::ofstream(good) << "at 1 key back\n"; }
  struct Case { std::string file; const char* says; };
  const Case cases[] = {{"/dev/zero", "is not a regular file (a device, pipe or socket)"},
                        {fifo, "is not a regular file (a device, pipe or socket)"},
                        {dir, "is not a regular file (a directory)"},
                        {big, "is larger than a script may be (16 MiB)"},
                        {dir + "/none", "cannot be read"}};
  for (const Case& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(s.Load(c.file, error)) << c.file;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.file << ": " << error;
  }
  Script s;
  std::string error;
  EXPECT_TRUE(s.Load(good, error)) << error;
}

// A bad line is quoted at most a few hundred bytes long, a NUL in it shown
// and not ending the message.
TEST(ScriptFile, ABadLineIsQuotedShortAndWhole) {
  Script s;
  std::string error;
  const std::string line = "at 1 jump" + std::string(1, '\0') + std::string(100000, 'x');
  EXPECT_FALSE(s.Parse(line + "\n", "t.vzs", error));
  EXPECT_LT(error.size(), 800u) << error.substr(0, 1000);
  EXPECT_NE(error.find("jump\\x00xxx"), std::string::npos) << error;
  EXPECT_NE(error.find("(100010 bytes in all)"), std::string::npos) << error;
  EXPECT_EQ(std::strlen(error.c_str()), error.size()) << "no NUL left in the message";
}

}  // namespace
}  // namespace vz
