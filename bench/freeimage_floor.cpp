// The start-up floor for bench/startup.py: a program that links FreeImage and nothing of
// ours, and prints its version as `tavrosine -v` prints ours.
#include <FreeImage.h>

#include <cstdio>

int main() {
  std::printf("%s\n", FreeImage_GetVersion());
  return 0;
}
