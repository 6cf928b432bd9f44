#include "app/runner.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  const int status = vz::RunMain(argc, argv);
  // A page whose run could not start says so (a run that started tells it
  // when it ends).
  if (status != 0) vz::HostRunEnded(status);
  return status;
}
