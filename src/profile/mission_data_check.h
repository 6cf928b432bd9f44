#pragma once
// The mission of the stage being played: the mission table's holder, the
// two mission labels (the statement on the opening panel and the progress
// line during play), and the check that tells the stage flow when the
// mission is met. Also gives the stage its round clock.
#include <string>

#include "platform/object.h"
#include "platform/seq.h"
#include "platform/ui.h"
#include "profile/design_tables.h"

namespace vz {

// The two texts of a mission with progress P towards value V; `known` is
// false for a type that is not a mission (the labels are then left alone).
struct MissionTexts {
  bool known = false;
  std::string MissionText;
  std::string MissionInfoText;
};
MissionTexts MissionLabels(const std::string& missionType, int V, int P);

class MissionDataCheck : public Component {
  VZ_COMPONENT(MissionDataCheck)
 public:
  const MissionTable* MissionData = nullptr;
  Label* MissionText = nullptr;
  Label* MissionInfoText = nullptr;
  float RoundTime = 0;
  int _stageNo = 0;

  void OnCreate() override;
  void OnStart() override;

  // The mission row with that id, or none.
  const MissionRow* GetData(int id) const;
  void MissionClearCheck();

  static void Describe(TypeBuilder<MissionDataCheck>& t);

 private:
  Seq StartDelay();
  bool reportedMissingRow_ = false;
};

}  // namespace vz
