// The SDL calls the window makes, each handed on to SDL2 opened on the first
// of them. The program does not link SDL: a headless launch never loads it and
// the fifty libraries it brings. A new SDL call in hostkit/window needs its
// line here (the link names the one missing).
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include "hostkit/foundation/LibraryOnDemand.h"

// Defines the sdl() accessor that the functions below go through. They carry SDL's own names and
// signatures with C linkage, so the window code calls them like the real library. Where a call
// returns a result, the wrapper also names a failure value, picked to match what SDL itself
// reports on failure, so the callers' ordinary checks cover both cases.
ON_DEMAND_LIBRARY(sdl, "libSDL2-2.0.so.0")

#define SDL_CALL(name, failed, ...) ON_DEMAND_CALL(sdl(), name, failed, __VA_ARGS__)
#define SDL_CALL_VOID(name, ...) ON_DEMAND_CALL_VOID(sdl(), name, __VA_ARGS__)

extern "C" {

int SDL_InitSubSystem(Uint32 flags) { SDL_CALL(SDL_InitSubSystem, -1, flags); }
void SDL_QuitSubSystem(Uint32 flags) { SDL_CALL_VOID(SDL_QuitSubSystem, flags); }
void SDL_Quit(void) { SDL_CALL_VOID(SDL_Quit); }
// With the library not open there is no SDL to ask, so the reason it failed to load is given
// instead; WindowCanvas::open appends it to "no window: ". The fallback is an empty string rather
// than null because callers build a std::string from the result.
const char* SDL_GetError(void) {
  if (!sdl().isOpen()) return sdl().loadError().c_str();
  SDL_CALL(SDL_GetError, "");
}
SDL_bool SDL_SetHint(const char* name, const char* value) { SDL_CALL(SDL_SetHint, SDL_FALSE, name, value); }
const char* SDL_GetCurrentVideoDriver(void) { SDL_CALL(SDL_GetCurrentVideoDriver, nullptr); }
int SDL_GetDisplayUsableBounds(int display, SDL_Rect* rect) { SDL_CALL(SDL_GetDisplayUsableBounds, -1, display, rect); }

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  SDL_CALL(SDL_CreateWindow, nullptr, title, x, y, w, h, flags);
}
void SDL_DestroyWindow(SDL_Window* window) { SDL_CALL_VOID(SDL_DestroyWindow, window); }
// Has no result to test, so the caller sets both sizes beforehand, as WindowCanvas::draw does with
// 0.
void SDL_GetWindowSizeInPixels(SDL_Window* window, int* w, int* h) {
  SDL_CALL_VOID(SDL_GetWindowSizeInPixels, window, w, h);
}
// Null sends WindowCanvas::draw on to the software renderer.
SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) { SDL_CALL(SDL_GetWindowSurface, nullptr, window); }
int SDL_UpdateWindowSurface(SDL_Window* window) { SDL_CALL(SDL_UpdateWindowSurface, -1, window); }
int SDL_LockSurface(SDL_Surface* surface) { SDL_CALL(SDL_LockSurface, -1, surface); }
void SDL_UnlockSurface(SDL_Surface* surface) { SDL_CALL_VOID(SDL_UnlockSurface, surface); }
void SDL_SetWindowSize(SDL_Window* window, int w, int h) { SDL_CALL_VOID(SDL_SetWindowSize, window, w, h); }
// The caller fills in info->version first, as SDL requires. On SDL_FALSE the canvas reports window
// id 0 and a null display.
SDL_bool SDL_GetWindowWMInfo(SDL_Window* window, SDL_SysWMinfo* info) {
  SDL_CALL(SDL_GetWindowWMInfo, SDL_FALSE, window, info);
}
void SDL_EnableScreenSaver(void) { SDL_CALL_VOID(SDL_EnableScreenSaver); }
void SDL_DisableScreenSaver(void) { SDL_CALL_VOID(SDL_DisableScreenSaver); }

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  SDL_CALL(SDL_CreateRenderer, nullptr, window, index, flags);
}
void SDL_DestroyRenderer(SDL_Renderer* renderer) { SDL_CALL_VOID(SDL_DestroyRenderer, renderer); }
int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  SDL_CALL(SDL_SetRenderDrawColor, -1, renderer, r, g, b, a);
}
int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
  SDL_CALL(SDL_GetRendererOutputSize, -1, renderer, w, h);
}
int SDL_RenderClear(SDL_Renderer* renderer) { SDL_CALL(SDL_RenderClear, -1, renderer); }
int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* target) {
  SDL_CALL(SDL_RenderCopy, -1, renderer, texture, source, target);
}
void SDL_RenderPresent(SDL_Renderer* renderer) { SDL_CALL_VOID(SDL_RenderPresent, renderer); }

// On null the canvas records a 0 by 0 texture, so the next frame tries to create it again.
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
  SDL_CALL(SDL_CreateTexture, nullptr, renderer, format, access, w, h);
}
void SDL_DestroyTexture(SDL_Texture* texture) { SDL_CALL_VOID(SDL_DestroyTexture, texture); }
int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode) {
  SDL_CALL(SDL_SetTextureBlendMode, -1, texture, mode);
}
// Anything but 0 means `pixels` and `pitch` are not to be used; drawThroughRenderer returns false
// before writing.
int SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch) {
  SDL_CALL(SDL_LockTexture, -1, texture, rect, pixels, pitch);
}
void SDL_UnlockTexture(SDL_Texture* texture) { SDL_CALL_VOID(SDL_UnlockTexture, texture); }

void SDL_PumpEvents(void) { SDL_CALL_VOID(SDL_PumpEvents); }
// DesktopWindow::pumpEvents loops while this is above 0, so -1 ends the loop just as an empty
// queue's 0 does.
int SDL_PeepEvents(SDL_Event* events, int count, SDL_eventaction action, Uint32 minType, Uint32 maxType) {
  SDL_CALL(SDL_PeepEvents, -1, events, count, action, minType, maxType);
}
void SDL_AddEventWatch(SDL_EventFilter filter, void* data) { SDL_CALL_VOID(SDL_AddEventWatch, filter, data); }
// SDL removes a watch only when both the filter and the data match those it was added with.
void SDL_DelEventWatch(SDL_EventFilter filter, void* data) { SDL_CALL_VOID(SDL_DelEventWatch, filter, data); }
void SDL_StartTextInput(void) { SDL_CALL_VOID(SDL_StartTextInput); }
void SDL_StopTextInput(void) { SDL_CALL_VOID(SDL_StopTextInput); }
// The text belongs to the caller, who gives it back through SDL_free; null reads as an empty
// clipboard in DesktopWindow.
char* SDL_GetClipboardText(void) { SDL_CALL(SDL_GetClipboardText, nullptr); }
int SDL_SetClipboardText(const char* text) { SDL_CALL(SDL_SetClipboardText, -1, text); }
// Memory SDL allocated goes back to SDL's own allocator, which need not be the C library's.
void SDL_free(void* memory) { SDL_CALL_VOID(SDL_free, memory); }

}  // extern "C"
