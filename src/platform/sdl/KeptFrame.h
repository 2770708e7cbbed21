#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class GlxSubBufferCopy;

// The window's last picture, kept in a texture that frames are drawn into and that is
// copied to the window at each present (a GL window's back buffer is undefined after a
// present); SDL's software renderer draws into the window's own surface, which keeps
// its pixels, so there the window is the kept picture and nothing is copied. Beside
// it the backdrop: a picture of the frame's unchanging bottom layers. Both have the
// window's output size, bars included, and are drawn into with the window's
// letterboxed scaling, so a command lands on the same pixels in either.
//
// Where GL can show a part of its back buffer (GLX_MESA_copy_sub_buffer on X11), a
// partial frame goes out as only its areas: copied from the kept picture to the back
// buffer and from there to the window, which holds the rest of its picture itself.
class KeptFrame {
public:
    struct PixelBox {
        int x = 0, y = 0, w = 0, h = 0;  // output pixels, top-left origin
    };

    explicit KeptFrame(SDL_Renderer* renderer);
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;
    ~KeptFrame();

    // With the window as the target: (re)makes the textures at the window's output
    // size. False when the renderer cannot draw into textures or making them failed;
    // then frames go to the window as they are.
    bool Prepare();
    // The kept texture holds the picture last presented.
    bool HoldsPicture() const { return holdsPicture; }
    bool HasBackdrop(uint64_t key) const { return backdropValid && backdropKey == key; }
    // Output pixels per logical pixel while drawing into either texture.
    float Scale() const { return scale; }

    // Later drawing lands in the kept picture, or in a new backdrop for `key`.
    void DrawIntoPicture();
    void DrawIntoBackdrop(uint64_t key);
    // The backdrop over the kept picture, where the clip in force lets it through
    // (`whole`: over all of it, bars included; the clip must be off).
    void CopyBackdrop(bool whole);
    // The output pixels a logical rectangle touches, and one more all round.
    PixelBox PixelsOf(float x, float y, float w, float h) const;
    // The kept picture to the window, presented: only `areas` where the window can take
    // a part, all of it when `areas` is empty. The window is the target afterwards.
    void Present(const std::vector<PixelBox>& areas);
    // The last present went out at once, without waiting for the display.
    bool LastPresentUnpaced() const { return unpaced; }
    // While on: the target's pixels one to one, bars included (to read them back).
    void PixelMode(bool on);
    // The textures' content is gone (the renderer lost its device).
    void Forget();

private:
    void Release();
    void UseTarget(SDL_Texture* texture);
    // Copies `texture` pixel for pixel over the whole target, bars included.
    void CopyWhole(SDL_Texture* texture);
    void SetMapping();

    SDL_Renderer* renderer;
    bool targetsSupported = false;
    bool windowKeeps = false;        // the software renderer's window surface
    SDL_Texture* picture = nullptr;  // none when the window keeps its picture
    SDL_Texture* backdrop = nullptr;
    int width = 0, height = 0;
    // The letterboxed frame in output pixels and its scale, as the window has them.
    int viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    float scale = 1;
    bool holdsPicture = false;
    bool backdropValid = false;
    uint64_t backdropKey = 0;
    std::unique_ptr<GlxSubBufferCopy> partShown;
    bool unpaced = false;
};

}  // namespace engine
