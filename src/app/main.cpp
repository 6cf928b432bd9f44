/*
 * Hands the command line to RunMain and returns its exit code.
 */
#include "app/runner.h"

int main(int argc, char** argv) { return vz::RunMain(argc, argv); }
