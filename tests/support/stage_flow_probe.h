#pragma once
// A tiny provider of the stage-flow link, for tests of the components that
// call the stage flow without a whole play scene: it records what it was
// told. Its type is not registered, so no scene file can create it.
#include <functional>

#include "links/stage_links.h"
#include "probe_type.h"
#include "platform/object.h"

namespace vz {

class StageFlowProbe : public Component, public StageFlowLink {
 public:
  bool IsCleared = false;
  bool IsMuhan = false;
  int redraws = 0;
  std::function<void(StageFlowProbe&)> onRedraw;

  bool GameStarted() const override { return false; }
  bool MapsStopped() const override { return false; }
  bool SlowMotion() const override { return false; }
  bool TakeMorunDie() override { return false; }
  void ShowPatternNo(int) override {}
  void MarkMuhan() override { IsMuhan = true; }
  void MarkCleared() override { IsCleared = true; }
  void AdvertWatched() override {}
  void SetNoPopUP(bool) override {}
  void MnCounting() override {
    ++redraws;
    if (onRedraw) onRedraw(*this);
  }

  const TypeInfo& Type() const override { return ProbeType<StageFlowProbe, StageFlowLink>("StageFlowProbe"); }
};

}  // namespace vz
