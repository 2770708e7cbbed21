/* LD_PRELOAD shim that counts what a frame asks of the SDL renderer: screens of
 * fill (cleared, filled, copied and triangle area over the 1080 x 1920 frame),
 * geometry calls and texture copies per presented frame. Prints the averages at
 * exit to $RENDER_COUNTER_OUT (or stderr). Used by scripts/measure-frames.sh. */
#define _GNU_SOURCE
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <math.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

static double fill, fillTotal;
static long geometry, copies, frames, geometryTotal, copiesTotal;
static const double SCREEN = 1080.0 * 1920.0;
static FILE* trace; /* RENDER_COUNTER_TRACE: one line per call of a tenth of a screen or more */

static void Trace(const char* what, double screens) {
    if (trace && screens >= 0.1)
        fprintf(trace, "%ld %s %.3f\n", frames, what, screens);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

int SDL_RenderClear(SDL_Renderer* r) {
    fill += 1;
    Trace("clear", 1);
    return NEXT(SDL_RenderClear)(r);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    const double area = rect ? (double)rect->w * rect->h / SCREEN : 1;
    fill += area;
    Trace("fillrect", area);
    return NEXT(SDL_RenderFillRect)(r, rect);
}

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx,
                       int ni) {
    ++geometry;
    int n = idx ? ni : nv;
    const double before = fill;
    for (int i = 0; i + 2 < n; i += 3) {
        const SDL_FPoint a = v[idx ? idx[i] : i].position, b = v[idx ? idx[i + 1] : i + 1].position,
                         c = v[idx ? idx[i + 2] : i + 2].position;
        fill += fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2 / SCREEN;
    }
    Trace(t ? "geometry-textured" : "geometry", fill - before);
    return NEXT(SDL_RenderGeometry)(r, t, v, nv, idx, ni);
}

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d) {
    ++copies;
    const double area = d ? (double)d->w * d->h / SCREEN : 1;
    fill += area;
    Trace("copy", area);
    return NEXT(SDL_RenderCopyF)(r, t, s, d);
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d,
                      double angle, const SDL_FPoint* center, SDL_RendererFlip flip) {
    ++copies;
    const double area = d ? (double)d->w * d->h / SCREEN : 1;
    fill += area;
    Trace("copyex", area);
    return NEXT(SDL_RenderCopyExF)(r, t, s, d, angle, center, flip);
}

void SDL_RenderPresent(SDL_Renderer* r) {
    ++frames;
    fillTotal += fill;
    geometryTotal += geometry;
    copiesTotal += copies;
    fill = 0;
    geometry = copies = 0;
    NEXT(SDL_RenderPresent)(r);
}

/* SIGUSR1 appends the running totals, so a script can take the difference over a window. */
static void Snapshot(int sig) {
    (void)sig;
    const char* path = getenv("RENDER_COUNTER_OUT");
    FILE* out = path ? fopen(path, "a") : NULL;
    if (!out)
        return;
    fprintf(out, "total %ld %.3f %ld %ld\n", frames, fillTotal, geometryTotal, copiesTotal);
    fclose(out);
}

__attribute__((constructor)) static void Install(void) {
    signal(SIGUSR1, Snapshot);
    const char* tracePath = getenv("RENDER_COUNTER_TRACE");
    trace = tracePath ? fopen(tracePath, "w") : NULL;
}

__attribute__((destructor)) static void Report(void) {
    const char* path = getenv("RENDER_COUNTER_OUT");
    FILE* out = path ? fopen(path, "a") : stderr;
    if (!out)
        return;
    const double n = frames > 0 ? (double)frames : 1;
    fprintf(out, "presents %ld fill_screens %.2f geometry_calls %.1f texture_copies %.1f\n", frames,
            fillTotal / n, geometryTotal / n, copiesTotal / n);
    if (out != stderr)
        fclose(out);
}
