// The crash test's helper: saves the machine file of an installation again and again, printing
// "saved" after each save, until it is killed.
#include "grid/RepeatedSaves.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: crash_saver CARTELLA\n");
        return 2;
    }
    RepeatedSaves saves(argv[1]);
    for (;;) {
        if (!saves.save()) return 1;
        std::printf("saved\n");
        std::fflush(stdout);
    }
}
