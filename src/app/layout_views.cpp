/*
 * Runs the game's own program once for each chosen view and shape, as a child process started
 * through the shell, and gathers the findings from what the children print. The whole job list is
 * built before a thread starts; the workers then claim jobs by index from a shared atomic counter.
 * Each job is written by the one worker that claimed it, so the reports need no lock. They are
 * printed after all workers have joined, in job order, so the output does not depend on which run
 * ended first.
 */
#include "app/layout_views.h"

#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace vz {
namespace {

namespace fs = std::filesystem;

// Single-quoted for the shell.
std::string Quoted(const std::string& s) {
  // A single quote cannot stand inside single quotes, so each one closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  std::string q = "'";
  for (char c : s) {
    if (c == '\'') q += "'\\''";
    else q += c;
  }
  return q + "'";
}

// A file that cannot be opened reads as an empty string, the same as an empty one.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The two pointers lead into the static lists of LayoutViews and LayoutShapes, which outlive every
// job.
struct Job {
  const LayoutView* view;
  const LayoutShape* shape;
  fs::path dir;
  std::vector<std::string> report;
  bool failed = false;
};

std::string ShapeName(const LayoutShape& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

void RunJob(const std::string& self, const Options& opt, Job& job) {
  const LayoutView& v = *job.view;
  std::error_code ec;
  // Making the data folder also makes job.dir above it, which the script and the two output files
  // below need.
  fs::create_directories(job.dir / "data", ec);
  // The fixed seed and the headless virtual clock make a run repeatable; --trace prints the lines
  // that v.expect is looked up in.
  std::string cmd = Quoted(self) + " --headless --trace --seed 1 --windowed " + ShapeName(*job.shape);
  if (!job.shape->safeArea.empty()) cmd += " --safe-area " + job.shape->safeArea;
  if (!opt.contentDir.empty()) cmd += " --content " + Quoted(opt.contentDir);
  cmd += " --data-dir " + Quoted((job.dir / "data").string()) + " --scene " + Quoted(v.scene);
  for (const std::string& a : v.args) cmd += " " + Quoted(a);
  if (!v.script.empty()) {
    const fs::path script = job.dir / "view.script";
    // The stream closes at the end of this block, so the script is fully on disk before the child
    // starts.
    std::ofstream out(script);
    for (const std::string& line : v.script) out << line << "\n";
    cmd += " --script " + Quoted(script.string());
  }
  char at[32];
  std::snprintf(at, sizeof at, "%g", v.at);
  cmd += std::string(" --check-layout-at ") + at;
  cmd += " > " + Quoted((job.dir / "out.txt").string()) + " 2> " + Quoted((job.dir / "err.txt").string());
  const int raw = std::system(cmd.c_str());
  // -1 stands for a shell that could not be started or did not exit normally; it is reported below
  // as a failed run.
  const int code = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  const std::string out = ReadAll(job.dir / "out.txt");
  const std::string prefix = v.name + " " + ShapeName(*job.shape) + ": ";
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("layout: ", 0) == 0) job.report.push_back(prefix + line.substr(8));
  // Without this line, findings about some other screen, or none at all, would pass for a verdict
  // on this view.
  if (!v.expect.empty() && out.find(v.expect) == std::string::npos)
    job.report.push_back(prefix + "never reached its screen (its trace has no \"" + v.expect + "\")");
  // Codes 0 and 1 add no line of their own; with any other code the last 2000 bytes of the error
  // output go into the report.
  if (code != 0 && code != 1) {
    std::string err = ReadAll(job.dir / "err.txt");
    if (err.size() > 2000) err = "..." + err.substr(err.size() - 2000);
    job.report.push_back(prefix + "the run failed (exit " + std::to_string(code) + "): " + err);
  }
  job.failed = !job.report.empty();
}

}  // namespace

const std::vector<LayoutShape>& LayoutShapes() {
  // A 16:9 phone, a 19.5:9 phone with a notch at one side and a home bar,
  // and a 4:3 tablet.
  static const std::vector<LayoutShape> shapes = {{1920, 1080, ""}, {2340, 1080, "120,0,0,60"}, {1440, 1080, ""}};
  return shapes;
}

// Besides the 0 and 1 of a finished check, this returns 2 when no run was started: no temporary
// folder, or no view matching opt.scene.
int CheckLayout(const std::string& self, const Options& opt) {
  std::error_code ec;
  // The link names the running binary even when self is a bare name found through PATH; self is
  // the fallback where the link cannot be read.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  const std::string program = ec ? self : exe.string();
  // A writable array, because mkdtemp replaces the X's in place and the result is the folder's
  // real name.
  char pattern[] = "/tmp/vz-layout-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::fprintf(stderr, "vorazavivo: --check-layout: cannot make a folder under /tmp\n");
    return 2;
  }
  const fs::path root = pattern;
  std::vector<Job> jobs;
  for (const LayoutView& v : LayoutViews()) {
    // Both names count: "Title" picks every view of that scene, "title" the single view so named.
    if (!opt.scene.empty() && opt.scene != v.name && opt.scene != v.scene) continue;
    for (const LayoutShape& s : LayoutShapes())
      jobs.push_back({&v, &s, root / (std::to_string(jobs.size()) + "-" + v.name + "-" + ShapeName(s)), {}, false});
  }
  if (jobs.empty()) {
    std::fprintf(stderr, "vorazavivo: --check-layout: no view is named or shows \"%s\"\n", opt.scene.c_str());
    fs::remove_all(root, ec);
    return 2;
  }
  // A few runs side by side: each is one core's work.
  unsigned workers = 3;
  if (const char* env = std::getenv("VZ_LAYOUT_JOBS"); env && std::atoi(env) > 0) workers = static_cast<unsigned>(std::atoi(env));
  std::atomic<size_t> next{0};
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers; ++w)
    pool.emplace_back([&] {
      // next++ hands out each index once, and a worker stops at the first one past the end. The
      // vector must not grow while the pool runs, since the workers hold references into it.
      for (size_t i; (i = next++) < jobs.size();) RunJob(program, opt, jobs[i]);
    });
  for (std::thread& t : pool) t.join();
  int findings = 0;
  for (const Job& j : jobs)
    for (const std::string& line : j.report) {
      std::printf("%s\n", line.c_str());
      ++findings;
    }
  // Each chosen view added one job per shape, so the division is exact: 6 jobs at 3 shapes are 2
  // screens.
  std::printf("layout: %zu screens at %zu shapes looked at, %d finding%s\n", jobs.size() / LayoutShapes().size(),
              LayoutShapes().size(), findings, findings == 1 ? "" : "s");
  std::fflush(stdout);
  fs::remove_all(root, ec);
  return findings == 0 ? 0 : 1;
}

}  // namespace vz
