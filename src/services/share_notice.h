#pragma once
// Where a shared picture went, told to the player for a few seconds at the
// bottom of the screen (content/scenes/ShareNotice.scene.json): a notice,
// not a modal overlay, so the game's scene goes on under it and keeps the
// pointer. A picture that could not be written is told the same way, with
// the reason.
#include <string>

#include "platform/object.h"
#include "services/local_share_sheet.h"

namespace vz {

class Engine;
class Label;

class ShareNotice : public Component {
  VZ_COMPONENT(ShareNotice)
 public:
  // Long enough to read a path, short enough not to linger (real seconds).
  float Seconds = 3;
  Label* Message = nullptr;
  std::string SavedText = "SAVED TO";
  std::string FailedText = "THE PICTURE COULD NOT BE SAVED:";

  static void Describe(TypeBuilder<ShareNotice>& t);
  void OnUpdate() override;

  void Show(const LocalShareSheet::Outcome& outcome);

 private:
  float elapsed_ = 0;
};

// Opens the notice over the game.
void ShowShareNotice(Engine& engine, const LocalShareSheet::Outcome& outcome);

}  // namespace vz
