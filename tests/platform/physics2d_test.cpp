// Trigger contacts and bodies: a contact begins once per entry, for both
// objects, only between boxes that really overlap once rotated and scaled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/systems.h"

namespace vz {
namespace {

// Writes "receiver<other:tag" for every contact it is told about.
class PhysProbe : public Component {
  VZ_COMPONENT(PhysProbe)
 public:
  std::vector<std::string>* log = nullptr;
  std::string label;
  GameObject* hideOnContact = nullptr;
  static void Describe(TypeBuilder<PhysProbe>&) {}
  void OnContactBegin(GameObject& other) override {
    log->push_back(label + "<" + other.name + ":" + other.tag);
    if (hideOnContact) hideOnContact->SetActive(false);
  }
};
VZ_REGISTER(PhysProbe)

struct World {
  Engine e;
  std::vector<std::string> log;
  World() { e.LoadSceneWith("t", [](Scene&, std::string&) { return true; }); }
  Scene& scene() { return *e.scene(); }

  GameObject* Box(const std::string& name, Vec2 pos, GameObject* parent = nullptr, const std::string& tag = "Untagged") {
    GameObject* o = scene().CreateObject(name, parent);
    o->tag = tag;
    o->localPosition = {pos.x, pos.y, 0};
    o->AddComponent<BoxCollider2D>();
    Probe(o, name);
    return o;
  }
  PhysProbe* Probe(GameObject* o, const std::string& label) {
    auto* p = o->AddComponent<PhysProbe>();
    p->log = &log;
    p->label = label;
    return p;
  }
  // One physics step through the frame loop.
  void Step() { e.Step(0.02); }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
};

using Lines = std::vector<std::string>;

TEST(Physics2DContact, BeginsOncePerEntryForEveryComponentOfBothObjects) {
  World w;
  GameObject* hero = w.Box("Hero", {-3, 0}, nullptr, "Player");
  w.Probe(hero, "Hero2nd");
  w.Box("Enemy", {0, 0}, nullptr, "Enemy");
  w.Step();
  EXPECT_EQ(w.Take(), Lines{});

  hero->localPosition.x = -0.5f;  // overlapping
  w.Step();
  EXPECT_EQ(w.Take(), (Lines{"Hero<Enemy:Enemy", "Hero2nd<Enemy:Enemy", "Enemy<Hero:Player"}));
  for (float x : {-0.4f, 0.0f, 0.3f}) {  // stays inside: no new contact
    hero->localPosition.x = x;
    w.Step();
  }
  EXPECT_EQ(w.Take(), Lines{});

  hero->localPosition.x = 2;  // leaves
  w.Step();
  hero->localPosition.x = 0.5f;  // comes back
  w.Step();
  EXPECT_EQ(w.Take(), (Lines{"Hero<Enemy:Enemy", "Hero2nd<Enemy:Enemy", "Enemy<Hero:Player"}));
}

TEST(Physics2DContact, DisablingOrHidingEndsTheContact) {
  struct Case {
    const char* what;
    void (*off)(GameObject* hero, GameObject* parent);
    void (*on)(GameObject* hero, GameObject* parent);
    bool onlyAcrossAStep;  // a plain flag flipped back before any step is never seen
  };
  const Case cases[] = {
      {"collider disabled", [](GameObject* h, GameObject*) { h->GetComponent<BoxCollider2D>()->enabled = false; },
       [](GameObject* h, GameObject*) { h->GetComponent<BoxCollider2D>()->enabled = true; }, true},
      {"object hidden", [](GameObject* h, GameObject*) { h->SetActive(false); }, [](GameObject* h, GameObject*) { h->SetActive(true); }, false},
      {"parent hidden", [](GameObject*, GameObject* p) { p->SetActive(false); }, [](GameObject*, GameObject* p) { p->SetActive(true); }, false},
  };
  for (const Case& c : cases) {
    for (bool stepWhileOff : {true, false}) {
      if (!stepWhileOff && c.onlyAcrossAStep) continue;
      World w;
      GameObject* parent = w.scene().CreateObject("Rig");
      GameObject* hero = w.Box("Hero", {0, 0}, parent);
      w.Box("Enemy", {0.5f, 0});
      w.Step();
      EXPECT_EQ(w.Take().size(), 2u) << c.what;
      c.off(hero, parent);
      if (stepWhileOff) w.Step();
      EXPECT_EQ(w.Take(), Lines{}) << c.what;
      c.on(hero, parent);
      w.Step();
      EXPECT_EQ(w.Take(), (Lines{"Hero<Enemy:Untagged", "Enemy<Hero:Untagged"}))
          << c.what << (stepWhileOff ? "" : ", shown again before any step");
    }
  }
}

// Each case places box B against box A (unit boxes unless scaled) and says
// whether they overlap. Several are near misses whose bounding boxes do meet.
TEST(Physics2DContact, OrientedBoxOverlapTable) {
  struct Case {
    const char* what;
    Vec2 aPos;
    float aRot;
    Vec2 aScale;
    Vec2 aSize, aOffset;
    Vec2 parentScale;
    float parentRot;
    Vec2 bPos;
    float bRot;
    bool overlap;
  };
  const Vec2 one{1, 1}, zero{0, 0};
  const Case cases[] = {
      {"side by side, overlapping", zero, 0, one, one, zero, one, 0, {0.9f, 0}, 0, true},
      {"edges touching", zero, 0, one, one, zero, one, 0, {1.0f, 0}, 0, true},
      {"corners touching", zero, 0, one, one, zero, one, 0, {1.0f, -1.0f}, 0, true},
      {"just apart", zero, 0, one, one, zero, one, 0, {1.01f, 0}, 0, false},
      {"diamonds on a diagonal: bounds meet, boxes do not", zero, 45, one, one, zero, one, 0, {1.0f, 1.0f}, 45, false},
      {"diamond corner into a box", zero, 45, one, one, zero, one, 0, {1.2f, 0}, 0, true},
      {"diamond corner short of a box", zero, 45, one, one, zero, one, 0, {1.22f, 0}, 0, false},
      {"long bar turned upright reaches up", zero, 90, {3, 0.2f}, one, zero, one, 0, {0, 1.9f}, 0, true},
      {"long bar turned upright no longer reaches sideways", zero, 90, {3, 0.2f}, one, zero, one, 0, {1.4f, 0}, 0, false},
      {"parent scale grows the box", zero, 0, one, one, zero, {2, 2}, 0, {1.45f, 0}, 0, true},
      {"Size and Offset", zero, 0, one, {0.5f, 0.5f}, {2, 0}, one, 0, {2.7f, 0}, 0, true},
      {"Offset turns with the object", zero, 90, one, {0.5f, 0.5f}, {2, 0}, one, 0, {2.7f, 0}, 0, false},
      {"Offset turned upwards", zero, 90, one, {0.5f, 0.5f}, {2, 0}, one, 0, {0, 2.7f}, 0, true},
      {"parent turn carries the child's position", {2, 0}, 0, one, one, zero, one, 90, {0, 2.9f}, 0, true},
      // A parent stretched on x under a turned child makes a rhombus with
      // corners (+-1.414, 0) and (0, +-0.707); B sits off its sloping edge.
      {"skewed rhombus, near miss off its edge", zero, 45, one, one, zero, {2, 1}, 0, {1.4f, 0.85f}, 0, false},
      {"skewed rhombus, overlapping its edge", zero, 45, one, one, zero, {2, 1}, 0, {1.3f, 0.75f}, 0, true},
  };
  for (const Case& c : cases) {
    World w;
    GameObject* rig = w.scene().CreateObject("Rig");
    rig->localScale = {c.parentScale.x, c.parentScale.y, 1};
    rig->localRotation = c.parentRot;
    GameObject* a = w.Box("A", c.aPos, rig);
    a->localRotation = c.aRot;
    a->localScale = {c.aScale.x, c.aScale.y, 1};
    auto* box = a->GetComponent<BoxCollider2D>();
    box->Size = c.aSize;
    box->Offset = c.aOffset;
    GameObject* b = w.Box("B", c.bPos);
    b->localRotation = c.bRot;
    w.Step();
    EXPECT_EQ(!w.Take().empty(), c.overlap) << c.what;
  }
}

TEST(Physics2DContact, NonSimulatedBodiesTakeNoPart) {
  World w;
  GameObject* rig = w.scene().CreateObject("Rig");
  auto* body = rig->AddComponent<Rigidbody2D>();
  body->Simulated = false;
  w.Box("Part", {0, 0}, rig);                   // belongs to the parked body
  GameObject* own = w.Box("Own", {5, 0}, rig);  // its own body is nearer
  own->AddComponent<Rigidbody2D>();
  w.Box("Enemy", {0.5f, 0});
  w.Box("Far", {5.5f, 0});
  w.Step();
  EXPECT_EQ(w.Take(), (Lines{"Own<Far:Untagged", "Far<Own:Untagged"}));

  body->Simulated = true;  // the parked body wakes: its collider enters now
  w.Step();
  EXPECT_EQ(w.Take(), (Lines{"Part<Enemy:Untagged", "Enemy<Part:Untagged"}));
}

TEST(Physics2DContact, CollidersOfOneBodyDoNotTouchEachOther) {
  World w;
  GameObject* hero = w.Box("Hero", {0, 0});
  hero->AddComponent<Rigidbody2D>();
  w.Box("Sword", {0.5f, 0}, hero);
  w.Box("Check", {0.2f, 0});  // no body: a plain trigger, touches both
  w.Step();
  EXPECT_EQ(w.Take(), (Lines{"Hero<Check:Untagged", "Check<Hero:Untagged", "Sword<Check:Untagged", "Check<Sword:Untagged"}));
}

TEST(Physics2DContact, DeliveryFollowsSceneOrderAndSurvivesHidingInCallbacks) {
  World w;
  // Placed right to left, so that order along x is not scene order.
  w.Box("A", {0.6f, 0});
  GameObject* b = w.Box("B", {0.3f, 0});
  GameObject* c = w.Box("C", {0, 0});
  w.Step();
  EXPECT_EQ(w.Take(), (Lines{"A<B:Untagged", "B<A:Untagged", "A<C:Untagged", "C<A:Untagged", "B<C:Untagged", "C<B:Untagged"}));

  // A callback that hides another object: that object hears no more.
  b->SetActive(false);
  c->SetActive(false);
  w.Step();
  w.scene().Find("A")->GetComponent<PhysProbe>()->hideOnContact = c;
  b->SetActive(true);
  c->SetActive(true);
  w.Step();
  EXPECT_EQ(w.Take(), (Lines{"A<B:Untagged", "B<A:Untagged"})) << "A hid C while hearing of B: C hears of nothing more";

  // The contacts C missed begin when it is back.
  w.scene().Find("A")->GetComponent<PhysProbe>()->hideOnContact = nullptr;
  c->SetActive(true);
  w.Step();
  EXPECT_EQ(w.Take(), (Lines{"A<C:Untagged", "C<A:Untagged", "B<C:Untagged", "C<B:Untagged"}));
}

TEST(Physics2DBody, ForcesAndGravityMoveSimulatedBodies) {
  World w;
  GameObject* rig = w.scene().CreateObject("Rig");
  rig->localPosition = {10, 0, 0};
  GameObject* o = w.scene().CreateObject("Ball", rig);
  auto* body = o->AddComponent<Rigidbody2D>();
  body->Mass = 2;
  body->GravityScale = 1;
  body->AddForce({4, 0});
  PhysicsStep(w.scene(), 0.5f);
  // v = (4 / 2, -9.81) * 0.5; p = v * 0.5
  EXPECT_FLOAT_EQ(body->Velocity.x, 1.0f);
  EXPECT_FLOAT_EQ(body->Velocity.y, -4.905f);
  EXPECT_FLOAT_EQ(o->WorldPosition().x, 10.5f);
  EXPECT_FLOAT_EQ(o->WorldPosition().y, -2.4525f);
  PhysicsStep(w.scene(), 0.5f);  // the force was for one step only
  EXPECT_FLOAT_EQ(body->Velocity.x, 1.0f);

  body->Simulated = false;
  body->AddForce({100, 0});
  const Vec3 before = o->WorldPosition();
  PhysicsStep(w.scene(), 0.5f);
  EXPECT_EQ(o->WorldPosition(), before);
}

TEST(Physics2DBody, MovingBodyEntersTrigger) {
  World w;
  GameObject* hero = w.Box("Hero", {-2, 0}, nullptr, "Player");
  hero->AddComponent<Rigidbody2D>()->Velocity = {10, 0};
  w.Box("Wall", {1, 0}, nullptr, "Stop");
  int stepsUntilContact = 0;
  while (w.log.empty() && stepsUntilContact < 100) {
    w.Step();
    ++stepsUntilContact;
  }
  // The gap of 2 units closes at 0.2 units per step.
  EXPECT_EQ(stepsUntilContact, 10);
  EXPECT_EQ(w.Take(), (Lines{"Hero<Wall:Stop", "Wall<Hero:Player"}));
}

}  // namespace
}  // namespace vz
