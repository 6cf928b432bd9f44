// How much the picture moves around each slash: reads the frames a run
// recorded (--record DIR --every 1) and the run's --trace output, and for
// every accepted swipe ("swipe" line) up to its judgement ("judge" line)
// prints the median per-frame change during that wait against the median of
// the two seconds of play before the swipe.
//
//   frame_change TRACE_FILE FRAME_DIR [FPS]
//
// A frame's change is the mean absolute difference of its grey levels
// (0-255) from the frame before. Frame N of the recording is the frame
// drawn at N / FPS seconds of the run (FPS 30, the game's headless clock).
// Exit status 0 when the median of all the waits' changes is at least half
// the median of all the before-changes, 1 when it is not, 2 on a usage or
// file error.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Grey {
  int w = 0, h = 0;
  std::vector<unsigned char> v;
};

bool LoadGrey(const std::string& file, Grey& out) {
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 3);
  if (!px) return false;
  out.w = w;
  out.h = h;
  out.v.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < out.v.size(); ++i) {
    const unsigned char* p = px + i * 3;
    out.v[i] = static_cast<unsigned char>(std::lround(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]));
  }
  stbi_image_free(px);
  return true;
}

std::string FrameFile(const std::string& dir, long frame) {
  char name[40];
  std::snprintf(name, sizeof name, "/frame_%06ld.png", frame);
  return dir + name;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: frame_change TRACE_FILE FRAME_DIR [FPS]\n");
    return 2;
  }
  const std::string dir = argv[2];
  const double fps = argc > 3 ? std::atof(argv[3]) : 30.0;
  if (!(fps > 0)) {
    std::fprintf(stderr, "frame_change: FPS must be a positive number\n");
    return 2;
  }
  std::ifstream trace(argv[1]);
  if (!trace) {
    std::fprintf(stderr, "frame_change: cannot read %s\n", argv[1]);
    return 2;
  }
  // (swipe frame, judgement frame) pairs.
  std::vector<std::pair<long, long>> slashes;
  long pending = -1;
  for (std::string line; std::getline(trace, line);) {
    double t = 0;
    char kind[64] = {0};
    if (std::sscanf(line.c_str(), "t=%lf %63s", &t, kind) != 2) continue;
    const long frame = std::lround(t * fps);
    if (std::string(kind) == "swipe") pending = frame;
    if (std::string(kind) == "judge" && pending >= 0) {
      slashes.emplace_back(pending, frame);
      pending = -1;
    }
  }
  if (slashes.empty()) {
    std::fprintf(stderr, "frame_change: no swipe followed by a judgement in %s\n", argv[1]);
    return 2;
  }

  std::map<long, double> change;  // frame -> change from the frame before
  auto changeOf = [&](long frame, double& out) {
    if (auto it = change.find(frame); it != change.end()) {
      out = it->second;
      return true;
    }
    Grey a, b;
    if (!LoadGrey(FrameFile(dir, frame - 1), a) || !LoadGrey(FrameFile(dir, frame), b) || a.w != b.w || a.h != b.h)
      return false;
    double sum = 0;
    for (size_t i = 0; i < a.v.size(); ++i) sum += std::abs(static_cast<int>(a.v[i]) - static_cast<int>(b.v[i]));
    out = sum / static_cast<double>(a.v.size());
    change[frame] = out;
    return true;
  };

  const long before = std::lround(2 * fps);
  std::vector<double> allBefore, allDuring;
  std::printf("%-8s %-8s %12s %12s %8s\n", "swipe", "judge", "before(med)", "during(med)", "ratio");
  int counted = 0;
  for (auto [s, j] : slashes) {
    std::vector<double> pre, during;
    double c = 0;
    for (long k = s - before; k < s; ++k)
      if (changeOf(k, c)) pre.push_back(c);
    for (long k = s; k <= j; ++k)
      if (changeOf(k, c)) during.push_back(c);
    if (pre.size() < static_cast<size_t>(before) || during.size() < static_cast<size_t>(j - s + 1)) {
      std::printf("%-8ld %-8ld %12s %12s %8s  (frames missing: recording too short?)\n", s, j, "-", "-", "-");
      continue;
    }
    ++counted;
    allBefore.insert(allBefore.end(), pre.begin(), pre.end());
    allDuring.insert(allDuring.end(), during.begin(), during.end());
    const double mb = Median(pre), md = Median(during);
    std::printf("%-8ld %-8ld %12.3f %12.3f %8.2f\n", s, j, mb, md, mb > 0 ? md / mb : 0.0);
  }
  if (counted == 0) {
    std::fprintf(stderr, "frame_change: no slash has all its frames in %s\n", dir.c_str());
    return 2;
  }
  const double mb = Median(allBefore), md = Median(allDuring);
  const double ratio = mb > 0 ? md / mb : 0.0;
  std::printf("all %d slashes: before %.3f, during %.3f, ratio %.2f (at least 0.5 wanted)\n", counted, mb, md, ratio);
  return ratio >= 0.5 ? 0 : 1;
}
