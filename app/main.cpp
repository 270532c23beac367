// Stand-in until the real command line and main loop land here.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::fputs("rotorcity: app not built yet\n", stderr);
  return 1;
}
