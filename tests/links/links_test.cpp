#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "links/stage_links.h"
#include "platform/engine.h"
#include "platform/link_check.h"
#include "platform/scene_loader.h"
#include "platform/trace.h"

namespace vz {
namespace {

// A tiny provider of the hero art link: remembers the ninja it was asked for.
class ArtProbe : public Component, public HeroArtLink {
  VZ_COMPONENT(ArtProbe)
 public:
  int shown = -1;
  static void Describe(TypeBuilder<ArtProbe>& t) { t.Provides<HeroArtLink>(); }
  void HeroSpriteChanging(int heroNo) override { shown = heroNo; }
};
VZ_REGISTER(ArtProbe)

// A user of the link, as a scene file would hold it.
class ArtUser : public Component {
  VZ_COMPONENT(ArtUser)
 public:
  static void Describe(TypeBuilder<ArtUser>& t) { t.Needs<HeroArtLink>(); }
};
VZ_REGISTER(ArtUser)

struct TraceCapture {
  TraceCapture() {
    EnableTrace(true);
    testing::internal::CaptureStdout();
  }
  std::string Lines() {
    std::string out = testing::internal::GetCapturedStdout();
    EnableTrace(false);
    return out;
  }
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(Links, ACallReachesTheProviderCreatedInTheScene) {
  Engine engine;
  ArtProbe* art = nullptr;
  ASSERT_TRUE(engine.LoadSceneWith("Links", [&](Scene& s, std::string&) {
    art = s.CreateObject("Hero")->AddComponent<ArtProbe>();
    return true;
  }));
  Scene& s = *engine.scene();
  EXPECT_EQ(s.Provider<HeroArtLink>(), art);
  Link<HeroArtLink>(s).HeroSpriteChanging(7);
  EXPECT_EQ(art->shown, 7);

  // A destroyed provider is gone from the registry; the call is then the
  // stand-in's, never a call into the dead component.
  s.Destroy(art->gameObject);
  EXPECT_EQ(s.Provider<HeroArtLink>(), nullptr);
  Link<HeroArtLink>(s).HeroSpriteChanging(3);
  EXPECT_EQ(art->shown, 7);
}

TEST(Links, AnObjectNeverShownProvidesNothingUntilShown) {
  Engine engine;
  GameObject* hidden = nullptr;
  ASSERT_TRUE(engine.LoadSceneWith("Links", [&](Scene& s, std::string&) {
    hidden = s.CreateObject("Hero");
    hidden->AddComponent<ArtProbe>();
    hidden->SetActive(false);
    return true;
  }));
  EXPECT_EQ(engine.scene()->Provider<HeroArtLink>(), nullptr);
  hidden->SetActive(true);
  EXPECT_NE(engine.scene()->Provider<HeroArtLink>(), nullptr);
}

TEST(Links, WithoutAProviderTheStandInTracesOnceAScene) {
  Engine engine;
  TraceCapture trace;
  for (int scene = 0; scene < 2; ++scene) {
    ASSERT_TRUE(engine.LoadSceneWith("Bare", [](Scene&, std::string&) { return true; }));
    for (int i = 0; i < 3; ++i) {
      Link<HeroArtLink>(*engine.scene()).HeroSpriteChanging(i);
      Link<AreaMaps>(*engine.scene()).FrameOff();
    }
    EXPECT_FALSE(Link<HeroLink>(*engine.scene()).TakeVarkoFail());  // a flag nobody set
  }
  const std::string lines = trace.Lines();
  EXPECT_EQ(Count(lines, "link-missing HeroArtLink.HeroSpriteChanging"), 2) << lines;
  EXPECT_EQ(Count(lines, "link-missing AreaMaps.FrameOff"), 2) << lines;
}

// The content check, on scenes as files write them.
std::vector<std::string> CheckScene(const std::string& text) {
  Engine engine;
  Scene scene(engine, "Fixture");
  std::vector<ContentError> errors;
  EXPECT_TRUE(BuildSceneFromJson(scene, json::parse(text), "Fixture.scene.json", errors));
  for (auto& e : errors) ADD_FAILURE() << e.Format();
  return MissingLinks(scene);
}

TEST(LinkCheck, NamesTheSceneObjectAndComponentMissingAProvider) {
  struct Case {
    const char* what;
    const char* scene;
    std::vector<std::string> faults;
  } cases[] = {
      {"provider on a hidden object",
       R"({"objects": [{"name": "A", "components": [{"type": "ArtUser"}]},
                      {"name": "B", "active": false, "components": [{"type": "ArtProbe"}]}]})",
       {}},
      {"no provider",
       R"({"objects": [{"name": "Hud", "children": [{"name": "A", "components": [{"type": "ArtUser"}]}]}]})",
       {"scene \"Fixture\": object \"Hud/A\": ArtUser needs HeroArtLink, which no component of the scene "
        "provides (add a HeroSpriteChange)"}},
      {"left to the loader",
       R"({"linksLeftOut": ["HeroArtLink"], "objects": [{"name": "A", "components": [{"type": "ArtUser"}]}]})",
       {}},
      {"left out but never needed",
       R"({"linksLeftOut": ["AreaMaps"], "objects": [{"name": "A", "components": [{"type": "ArtProbe"}]}]})",
       {"scene \"Fixture\": linksLeftOut names AreaMaps, which no component of the scene needs (remove it)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckScene(c.scene), c.faults) << c.what;
}

TEST(LinkCheck, TheShippedStageComponentsSayWhatTheyNeed) {
  // A profile and an area's arrival check with no stage: the arrival
  // cannot move the hero on; the profile redraws the gold only where there
  // is a stage flow, so it needs none.
  const auto faults = CheckScene(R"({"objects": [
      {"name": "Profile", "components": [{"type": "VarkoDataCheck"}]},
      {"name": "Area", "components": [{"type": "AreaNoCheck"}]}]})");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("object \"Area\": AreaNoCheck needs HeroLink"), std::string::npos) << faults[0];
}

}  // namespace
}  // namespace vz
