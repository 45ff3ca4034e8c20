// vondconfig — writes the default config.dat. (Showing and changing settings follows.)
#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
  if (argc > 1 && strcmp(argv[1], "--default") == 0) {
    unsigned char b[47] = {};
    const unsigned char keys[18] = {0, 1, 2, 3, 54, 50, 32, 35, 20, 17, 49, 38, 19, 37, 53, 23, 24, 18};
    memcpy(b, keys, 18);
    b[18] = 40;  // sensitivity
    b[20] = 1;   // sound
    b[21] = 1;   // blood
    FILE *f = fopen("config.dat.tmp", "wb");
    if (!f || fwrite(b, 1, 47, f) != 47 || fclose(f) != 0) return 1;
    return rename("config.dat.tmp", "config.dat") == 0 ? 0 : 1;
  }
  return 0;
}
