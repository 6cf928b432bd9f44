#pragma once
// Our own share sheet: the picture is written as a PNG into the player's
// pictures folder ($XDG_PICTURES_DIR, else the one named in
// ~/.config/user-dirs.dirs, else ~/Pictures; created if missing), named
// vorazavivo-YYYYMMDD-HHMMSS.png, with the caption and the message in its
// PNG text chunks ("Title" and "Description"). The file is written by a
// thread of its own; where it went (or why it could not be written) comes
// back on the main thread through the services' queue, for the game to show.
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/picture.h"
#include "platform/threads.h"
#include "platform/services.h"

namespace vz {

// The folder shared pictures go to, from the environment as above.
// `env` reads a variable (getenv by default; tests pass their own).
std::string PicturesDir(const std::function<const char*(const char*)>& env);

// Writes `picture` as PNG with text chunks. False with `error` set.
bool WritePngWithText(const std::string& file, const Picture& picture,
                      const std::vector<std::pair<std::string, std::string>>& text, std::string& error);

class LocalShareSheet final : public ShareSheet {
 public:
  struct Outcome {
    bool ok = false;
    std::string path;   // the file written
    std::string error;  // why not
  };
  LocalShareSheet(Services& services, std::string dir);
  ~LocalShareSheet() override;  // waits for a picture being written

  void Share(const Picture& picture, const std::string& caption, const std::string& message) override;

  // Main thread, once the file is written or has failed.
  std::function<void(const Outcome&)> onShared;

 private:
  Services& services_;
  std::string dir_;
  std::vector<Beside> writers_;
};

}  // namespace vz
