#pragma once
// The ending of a beaten boss: each time its object is shown it hides the
// battle's top bar and plays the ending of the theme (BossTheme) ("Epilogue0".."2" on
// its animator). The ending's timeline calls SlowPlay / NormalPlay and, at
// its end, ToResult, which opens the result screen. A theme without an
// ending plays nothing, so nothing calls ToResult.
#include "platform/object.h"

namespace vz {

class Epilogue : public Component {
  VZ_COMPONENT(Epilogue)
 public:
  static constexpr int kEndings = 3;

  void SlowPlay();
  void NormalPlay();
  void ToResult();

  bool OnLoaded(std::string& error) override;
  void OnShow() override;
  static void Describe(TypeBuilder<Epilogue>& t);

 private:
  Seq Result();
};

}  // namespace vz
