/* Watches a screen region of the X display while a program starts: prints the times (ms
 * after the given start) of the first and the last change of the region's pixels, and the
 * program's CPU time (ns, all its threads) at the last change. It stops once the region
 * has stayed the same for the quiet time, or at the deadline. It first parks the pointer in
 * the screen's corner, so that no program idles with the pointer resting on its window.
 * Usage: pixel_watch X Y W H PID START_NS QUIET_MS DEADLINE_MS */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long NowNs(void) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

/* Sum of the run time of every thread of the process, from schedstat (nanoseconds). */
static long long CpuNs(int pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", pid);
    DIR* tasks = opendir(path);
    if (tasks == NULL)
        return -1;
    long long total = 0;
    struct dirent* entry;
    while ((entry = readdir(tasks)) != NULL) {
        if (entry->d_name[0] == '.')
            continue;
        char stat[320];
        snprintf(stat, sizeof stat, "/proc/%d/task/%s/schedstat", pid, entry->d_name);
        FILE* file = fopen(stat, "r");
        if (file == NULL)
            continue;
        long long ns = 0;
        if (fscanf(file, "%lld", &ns) == 1)
            total += ns;
        fclose(file);
    }
    closedir(tasks);
    return total;
}

static uint64_t RegionHash(Display* display, Window root, int x, int y, int w, int h) {
    XImage* image = XGetImage(display, root, x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (image == NULL)
        return 0;
    uint64_t hash = 1469598103934665603ULL; /* FNV-1a */
    const unsigned char* bytes = (const unsigned char*)image->data;
    size_t size = (size_t)image->bytes_per_line * (size_t)h;
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ULL;
    }
    XDestroyImage(image);
    return hash;
}

int main(int argc, char** argv) {
    if (argc != 9) {
        fprintf(stderr, "usage: %s X Y W H PID START_NS QUIET_MS DEADLINE_MS\n", argv[0]);
        return 2;
    }
    int x = atoi(argv[1]), y = atoi(argv[2]), w = atoi(argv[3]), h = atoi(argv[4]);
    int pid = atoi(argv[5]);
    long long start = atoll(argv[6]);
    long long quiet = atoll(argv[7]) * 1000000LL;
    long long deadline = start + atoll(argv[8]) * 1000000LL;
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "no display\n");
        return 2;
    }
    Window root = DefaultRootWindow(display);
    // The pointer goes to the screen's corner, away from every window, before the program
    // has one: a window under a resting pointer gets mouse messages (and the game's required
    // hover and leave tracking, which Wine serves by asking X for the pointer every 400 ms),
    // which the bare comparison programs would never see.
    int screen = DefaultScreen(display);
    XWarpPointer(display, None, root, 0, 0, 0, 0, DisplayWidth(display, screen) - 1,
                 DisplayHeight(display, screen) - 1);
    XSync(display, False);

    uint64_t last = RegionHash(display, root, x, y, w, h);
    long long firstChange = -1, lastChange = -1, cpuAtLast = -1;
    const struct timespec step = {0, 10 * 1000000L};
    for (;;) {
        nanosleep(&step, NULL);
        long long now = NowNs();
        uint64_t hash = RegionHash(display, root, x, y, w, h);
        if (hash != last) {
            last = hash;
            lastChange = now;
            cpuAtLast = CpuNs(pid);
            if (firstChange < 0)
                firstChange = now;
        }
        if (now > deadline || (lastChange >= 0 && now - lastChange > quiet))
            break;
    }
    XCloseDisplay(display);
    if (firstChange < 0) {
        printf("-1 -1 -1\n");
        return 1;
    }
    printf("%lld %lld %lld\n", (firstChange - start) / 1000000LL, (lastChange - start) / 1000000LL,
           cpuAtLast);
    return 0;
}
