/* LD_PRELOAD shim that counts what a frame asks of the SDL renderer: screens of
 * fill (cleared, filled, copied and triangle area, cut by the clip rectangle in force,
 * over the window's output), geometry calls and texture copies per presented frame.
 * Drawing into a texture counts as much as drawing into the window: a frame drawn
 * into a kept picture and copied out pays for both. Prints the averages at exit to
 * $RENDER_COUNTER_OUT (or stderr). Used by scripts/measure-frames.sh. */
#define _GNU_SOURCE
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <math.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static double fill, fillTotal;
static long geometry, copies, frames, geometryTotal, copiesTotal;
static double screen = 1080.0 * 1920.0; /* output pixels; read at each present */
static FILE* trace; /* RENDER_COUNTER_TRACE: one line per call of a tenth of a screen or more */

static void Trace(const char* what, double screens) {
    if (trace && screens >= 0.1)
        fprintf(trace, "%ld %s %.3f\n", frames, what, screens);
}

/* The shim links SDL itself, so SDL is in the global scope from the start even where the
 * game opens it later, from a module of its own (blendrix-platform.so, RTLD_LOCAL). */
#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

/* SDL may call one of these from another (a copy through a copy): only the outer one counts. */
static int depth;
#define COUNTED(call)                 \
    do {                              \
        const int outer = depth++ == 0; \
        if (!outer) {                 \
            int result_ = call;       \
            --depth;                  \
            return result_;           \
        }                             \
    } while (0)
#define DONE(call)          \
    do {                    \
        int result_ = call; \
        --depth;            \
        return result_;     \
    } while (0)

/* The part of the target that drawing reaches now, in the renderer's current
 * coordinates: the viewport, cut by the clip rectangle when one is on. */
static SDL_FRect Reach(SDL_Renderer* r) {
    SDL_Rect v;
    SDL_RenderGetViewport(r, &v);
    SDL_FRect out = {0, 0, (float)v.w, (float)v.h};
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect c;
        SDL_RenderGetClipRect(r, &c);
        const float x0 = fmaxf(out.x, (float)c.x), y0 = fmaxf(out.y, (float)c.y);
        const float x1 = fminf(out.x + out.w, (float)(c.x + c.w)), y1 = fminf(out.y + out.h, (float)(c.y + c.h));
        out.x = x0;
        out.y = y0;
        out.w = x1 > x0 ? x1 - x0 : 0;
        out.h = y1 > y0 ? y1 - y0 : 0;
    }
    return out;
}

/* Output pixels per unit of the current coordinates, squared. */
static double PixelArea(SDL_Renderer* r) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    return (double)sx * sy;
}

static double RectFill(SDL_Renderer* r, const SDL_FRect* d) {
    const SDL_FRect reach = Reach(r);
    if (!d)
        return (double)reach.w * reach.h * PixelArea(r) / screen;
    const float x0 = fmaxf(d->x, reach.x), y0 = fmaxf(d->y, reach.y);
    const float x1 = fminf(d->x + d->w, reach.x + reach.w), y1 = fminf(d->y + d->h, reach.y + reach.h);
    return x1 > x0 && y1 > y0 ? (double)(x1 - x0) * (y1 - y0) * PixelArea(r) / screen : 0;
}

/* A triangle cut to a rectangle (Sutherland-Hodgman), its area. */
static double ClippedTriangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FRect box) {
    SDL_FPoint poly[16] = {a, b, c}, next[16];
    int n = 3;
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const SDL_FPoint p = poly[i], q = poly[(i + 1) % n];
            float dp, dq;
            switch (edge) {
                case 0: dp = p.x - box.x; dq = q.x - box.x; break;
                case 1: dp = box.x + box.w - p.x; dq = box.x + box.w - q.x; break;
                case 2: dp = p.y - box.y; dq = q.y - box.y; break;
                default: dp = box.y + box.h - p.y; dq = box.y + box.h - q.y; break;
            }
            if (dp >= 0)
                next[m++] = p;
            if ((dp >= 0) != (dq >= 0) && m < 16) {
                const float t = dp / (dp - dq);
                next[m++] = (SDL_FPoint){p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
            }
        }
        n = m;
        for (int i = 0; i < n; ++i)
            poly[i] = next[i];
    }
    double area = 0;
    for (int i = 1; i + 1 < n; ++i)
        area += fabs((poly[i].x - poly[0].x) * (poly[i + 1].y - poly[0].y) -
                     (poly[i + 1].x - poly[0].x) * (poly[i].y - poly[0].y)) / 2;
    return area;
}

int SDL_RenderClear(SDL_Renderer* r) {
    COUNTED(NEXT(SDL_RenderClear)(r));
    /* A clear ignores viewport and clip: the whole target. */
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    const double area = (double)w * h / screen;
    fill += area;
    Trace("clear", area);
    DONE(NEXT(SDL_RenderClear)(r));
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    COUNTED(NEXT(SDL_RenderFillRect)(r, rect));
    SDL_FRect d;
    if (rect)
        d = (SDL_FRect){(float)rect->x, (float)rect->y, (float)rect->w, (float)rect->h};
    const double area = RectFill(r, rect ? &d : NULL);
    fill += area;
    Trace("fillrect", area);
    DONE(NEXT(SDL_RenderFillRect)(r, rect));
}

int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    COUNTED(NEXT(SDL_RenderFillRectF)(r, rect));
    const double area = RectFill(r, rect);
    fill += area;
    Trace("fillrect", area);
    DONE(NEXT(SDL_RenderFillRectF)(r, rect));
}

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx,
                       int ni) {
    COUNTED(NEXT(SDL_RenderGeometry)(r, t, v, nv, idx, ni));
    ++geometry;
    int n = idx ? ni : nv;
    const double before = fill;
    const SDL_FRect reach = Reach(r);
    const double px = PixelArea(r);
    for (int i = 0; i + 2 < n; i += 3) {
        const SDL_FPoint a = v[idx ? idx[i] : i].position, b = v[idx ? idx[i + 1] : i + 1].position,
                         c = v[idx ? idx[i + 2] : i + 2].position;
        fill += ClippedTriangle(a, b, c, reach) * px / screen;
    }
    Trace(t ? "geometry-textured" : "geometry", fill - before);
    DONE(NEXT(SDL_RenderGeometry)(r, t, v, nv, idx, ni));
}

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d) {
    COUNTED(NEXT(SDL_RenderCopy)(r, t, s, d));
    ++copies;
    SDL_FRect f;
    if (d)
        f = (SDL_FRect){(float)d->x, (float)d->y, (float)d->w, (float)d->h};
    const double area = RectFill(r, d ? &f : NULL);
    fill += area;
    Trace("copy", area);
    DONE(NEXT(SDL_RenderCopy)(r, t, s, d));
}

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d) {
    COUNTED(NEXT(SDL_RenderCopyF)(r, t, s, d));
    ++copies;
    const double area = RectFill(r, d);
    fill += area;
    Trace("copy", area);
    DONE(NEXT(SDL_RenderCopyF)(r, t, s, d));
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d,
                      double angle, const SDL_FPoint* center, SDL_RendererFlip flip) {
    COUNTED(NEXT(SDL_RenderCopyExF)(r, t, s, d, angle, center, flip));
    ++copies;
    const double area = RectFill(r, d);
    fill += area;
    Trace("copyex", area);
    DONE(NEXT(SDL_RenderCopyExF)(r, t, s, d, angle, center, flip));
}

static void Presented(void) {
    ++frames;
    fillTotal += fill;
    geometryTotal += geometry;
    copiesTotal += copies;
    fill = 0;
    geometry = copies = 0;
}

void SDL_RenderPresent(SDL_Renderer* r) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) == 0 && w > 0 && h > 0)
        screen = (double)w * h;
    Presented();
    NEXT(SDL_RenderPresent)(r);
}

/* A frame that shows only parts of the window goes out through glXCopySubBufferMESA,
 * one call per part, after everything it draws: the first call after drawing counts. */
typedef void (*CopySubBuffer)(void*, unsigned long, int, int, int, int);
static CopySubBuffer realCopySubBuffer;

static void CountingCopySubBuffer(void* display, unsigned long window, int x, int y, int w, int h) {
    if (fill > 0 || geometry > 0 || copies > 0)
        Presented();
    realCopySubBuffer(display, window, x, y, w, h);
}

void* SDL_GL_GetProcAddress(const char* name) {
    void* real = NEXT(SDL_GL_GetProcAddress)(name);
    if (real && strcmp(name, "glXCopySubBufferMESA") == 0) {
        realCopySubBuffer = (CopySubBuffer)real;
        return (void*)CountingCopySubBuffer;
    }
    return real;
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
