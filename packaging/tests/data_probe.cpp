// Prints where the program's data lookup finds a data file, with the engine's own code.
// The install test copies it beside an installed tavrosine, where it searches exactly as
// the program does. Usage: data_probe RELATIVE_PATH; exit 1 when nothing is found.
#include <iostream>

#include "platform/data_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: data_probe RELATIVE_PATH\n";
    return 2;
  }
  const std::string path = tavrosine::FindDataFile(argv[1]);
  if (path.empty()) return 1;
  std::cout << path << '\n';
  return 0;
}
