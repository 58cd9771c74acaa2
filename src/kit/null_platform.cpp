// The null platform: the SDL2 half of the kit as a program without SDL2 has it. The headless runner
// links this file instead of the sdl_*.cpp files (so do the route tool, which plays levels the same
// way, and the build's picture tools), so that it neither links nor loads SDL2 and SDL2_mixer and
// the dozens of libraries they bring, whose loading cost more than a short script's whole play.
//
// None of these is ever reached there: the kit calls its SDL2 half only when the headless backend
// is not selected, and the sound device's calls only once a device is open, which a headless run
// never opens. A program that links this file and forgets kitUseHeadless stops at its first call
// here with the name of the call, rather than run on without a window, a clock or a sound device.
#include <cstdio>
#include <cstdlib>

#include "kit/backend.h"

namespace {

[[noreturn]] void notInThisProgram(const char* call) {
  std::fprintf(stderr,
               "blastwick: %s needs the SDL2 platform, which this program is built without "
               "(only the headless backend runs here)\n",
               call);
  std::fflush(stderr);
  std::abort();
}

}  // namespace

void sdlCreateWindow() {
  notInThisProgram("sdlCreateWindow");
}

bool sdlOpenWindow(int, int, bool, const char*, RendererKind, std::string&) {
  notInThisProgram("sdlOpenWindow");
}

void sdlCloseWindow() {
  notInThisProgram("sdlCloseWindow");
}

void sdlShowPaced(KitPacer&) {
  notInThisProgram("sdlShowPaced");
}

bool sdlPictureDue(const KitPacer&) {
  notInThisProgram("sdlPictureDue");
}

void sdlPassPaced(KitPacer&) {
  notInThisProgram("sdlPassPaced");
}

bool sdlWindowInactive() {
  notInThisProgram("sdlWindowInactive");
}

void sdlWaitForEvent(int) {
  notInThisProgram("sdlWaitForEvent");
}

bool sdlCloseRequested() {
  notInThisProgram("sdlCloseRequested");
}

bool sdlKeyDown(int) {
  notInThisProgram("sdlKeyDown");
}

bool sdlLeftButton() {
  notInThisProgram("sdlLeftButton");
}

bool sdlRightButton() {
  notInThisProgram("sdlRightButton");
}

int sdlCursorX() {
  notInThisProgram("sdlCursorX");
}

int sdlCursorY() {
  notInThisProgram("sdlCursorY");
}

int sdlWheelSteps() {
  notInThisProgram("sdlWheelSteps");
}

uint32_t sdlTicks() {
  notInThisProgram("sdlTicks");
}

void sdlDelay(uint32_t) {
  notInThisProgram("sdlDelay");
}

void sdlShowMessageBox(const char*, const std::string&) {
  notInThisProgram("sdlShowMessageBox");
}

bool sdlMixerOpen(int) {
  notInThisProgram("sdlMixerOpen");
}

void sdlMixerClose() {
  notInThisProgram("sdlMixerClose");
}

void sdlMixerChannels(int) {
  notInThisProgram("sdlMixerChannels");
}

void sdlMixerMaster(int) {
  notInThisProgram("sdlMixerMaster");
}

bool sdlMixerConvert(const WavSound&, std::vector<uint8_t>&) {
  notInThisProgram("sdlMixerConvert");
}

KitMixerChunk* sdlMixerChunk(std::vector<uint8_t>&, int) {
  notInThisProgram("sdlMixerChunk");
}

void sdlMixerFreeChunk(KitMixerChunk*) {
  notInThisProgram("sdlMixerFreeChunk");
}

void sdlMixerPlay(int, KitMixerChunk*, bool) {
  notInThisProgram("sdlMixerPlay");
}

void sdlMixerHalt(int) {
  notInThisProgram("sdlMixerHalt");
}

bool sdlMixerSounding(int) {
  notInThisProgram("sdlMixerSounding");
}

KitMixerMusic* sdlMusicLoad(const std::vector<uint8_t>&) {
  notInThisProgram("sdlMusicLoad");
}

void sdlMusicFree(KitMixerMusic*) {
  notInThisProgram("sdlMusicFree");
}

void sdlMusicHalt() {
  notInThisProgram("sdlMusicHalt");
}

void sdlMusicFadeOut(int) {
  notInThisProgram("sdlMusicFadeOut");
}

bool sdlMusicFadeIn(KitMixerMusic*, int) {
  notInThisProgram("sdlMusicFadeIn");
}

bool sdlMusicSounding() {
  notInThisProgram("sdlMusicSounding");
}

bool sdlMusicFadingOut() {
  notInThisProgram("sdlMusicFadingOut");
}

void sdlMusicLevel(int, int) {
  notInThisProgram("sdlMusicLevel");
}
