// A slow disk for measuring: every fsync and fdatasync of the process sleeps first, as on an SD
// card or a busy laptop disk. Built and preloaded by scripts/measure-save-stall:
//   cc -shared -fPIC -O2 -o slow_fsync.so slow_fsync.c -ldl
//   SLOW_FSYNC_MS=15 LD_PRELOAD=./slow_fsync.so twofold ...
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

static void Delay(void) {
    static long ns = -1;
    if (ns < 0) {
        const char* ms = getenv("SLOW_FSYNC_MS");
        ns = (ms ? atol(ms) : 15) * 1000000L;
    }
    struct timespec t = {ns / 1000000000L, ns % 1000000000L};
    while (nanosleep(&t, &t) != 0) {
    }
}

int fsync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    Delay();
    return real(fd);
}

int fdatasync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    Delay();
    return real(fd);
}
