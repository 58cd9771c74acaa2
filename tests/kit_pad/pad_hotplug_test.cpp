// Game controllers on the real SDL2 backend, with SDL's virtual joystick standing in for a pad and
// SDL's "dummy" video driver for the screen: a pad plugged in mid-game is opened by the frame's
// event handling and its d-pad, stick and buttons answer as keys; a pad pulled out mid-press leaves
// nothing held, and plugging pads in and out again and again keeps working. This binary never
// selects the headless backend, which would bypass SDL altogether.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "kit/backend.h"
#include "kit/kit.h"
#include "portable.h"

namespace {

const int KeyReturn = 0x0D, KeyEscape = 0x1B, KeySpace = 0x20;
const int KeyLeft = 0x25, KeyUp = 0x26, KeyRight = 0x27, KeyDown = 0x28;
const int PadKeys[] = {KeyReturn, KeyEscape, KeySpace, KeyLeft, KeyUp, KeyRight, KeyDown};

// A virtual joystick laid out as a standard controller: button i is SDL_GameControllerButton i and
// axis i is SDL_GameControllerAxis i, so SDL gives it a controller mapping of its own.
SDL_Joystick* plugInPad() {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Blastwick test pad";
  const int deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
  if (deviceIndex < 0) return nullptr;
  // The test's own handle, only to move the virtual device's buttons and axes; the backend opens
  // its own controller when it sees the device arrive.
  return SDL_JoystickOpen(deviceIndex);
}

void pullOut(SDL_Joystick* pad) {
  const int instance = SDL_JoystickInstanceID(pad);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) != instance) continue;
    SDL_JoystickDetachVirtual(i);
    break;
  }
  SDL_JoystickClose(pad);
}

// One game frame: the backend handles whatever SDL has queued (devices arriving and leaving, new
// button and axis states).
void frame() {
  presentFrame(false, false);
}

bool anyPadKeyHeld() {
  for (int key : PadKeys)
    if (kitKeyDown(key)) return true;
  return false;
}

class PadHotplug : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setEnvironment("SDL_VIDEODRIVER", "dummy");
    setEnvironment("SDL_AUDIODRIVER", "dummy");
    // The pads here are the test's virtual ones only, whatever the machine has plugged in.
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    // SDL drops pad input while a window exists and none has the focus, and a window of the dummy
    // driver never gets it; a player's window has it while he plays.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    createGameWindow(RendererKind::SdlDefault);
    ASSERT_TRUE(openWindow(ScreenWidth, ScreenHeight, true, "pad test")) << windowFailureMessage();
    frame();
  }
  static void TearDownTestSuite() { closeGameWindow(); }
};

TEST_F(PadHotplug, PluggedInMidGameItsControlsAnswerAsKeys) {
  ASSERT_FALSE(anyPadKeyHeld());
  SDL_Joystick* pad = plugInPad();
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  frame();
  EXPECT_FALSE(anyPadKeyHeld()) << "a pad at rest holds no key";

  struct Case {
    const char* what;
    int button;  // -1: move the left stick instead
    Sint16 x, y;
    int key;
  };
  const Case cases[] = {
      {"A", SDL_CONTROLLER_BUTTON_A, 0, 0, KeySpace},
      {"B", SDL_CONTROLLER_BUTTON_B, 0, 0, KeyEscape},
      {"Back", SDL_CONTROLLER_BUTTON_BACK, 0, 0, KeyEscape},
      {"Start", SDL_CONTROLLER_BUTTON_START, 0, 0, KeyReturn},
      {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 0, KeyLeft},
      {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 0, KeyRight},
      {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, KeyUp},
      {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 0, KeyDown},
      {"stick left", -1, -32768, 0, KeyLeft},
      {"stick right", -1, 32767, 0, KeyRight},
      {"stick up", -1, 0, -32768, KeyUp},
      {"stick down", -1, 0, 32767, KeyDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.button >= 0) {
      SDL_JoystickSetVirtualButton(pad, c.button, SDL_PRESSED);
    } else {
      SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, c.x);
      SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, c.y);
    }
    frame();
    for (int key : PadKeys) EXPECT_EQ(kitKeyDown(key), key == c.key) << "key " << key;
    if (c.button >= 0) {
      SDL_JoystickSetVirtualButton(pad, c.button, SDL_RELEASED);
    } else {
      SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
      SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    }
    frame();
    EXPECT_FALSE(anyPadKeyHeld()) << "released";
  }
  pullOut(pad);
  frame();
}

// Each pad is pulled out while its A and d-pad left are held. More rounds than the backend keeps
// controller slots, so a slot that is not given back when its pad leaves shows as a dead pad.
TEST_F(PadHotplug, PulledOutMidPressNothingStaysHeldAndTheNextPadWorks) {
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    SDL_Joystick* pad = plugInPad();
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    frame();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    frame();
    ASSERT_TRUE(kitKeyDown(KeySpace));
    ASSERT_TRUE(kitKeyDown(KeyLeft));
    pullOut(pad);
    frame();
    EXPECT_FALSE(anyPadKeyHeld());
    frame();
    EXPECT_FALSE(anyPadKeyHeld());
  }
}

// Two pads at once: each answers on its own, and pulling one out leaves the other's keys alone.
TEST_F(PadHotplug, TwoPadsAnswerTogetherAndLeaveApart) {
  SDL_Joystick* first = plugInPad();
  SDL_Joystick* second = plugInPad();
  ASSERT_NE(first, nullptr) << SDL_GetError();
  ASSERT_NE(second, nullptr) << SDL_GetError();
  frame();
  SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
  frame();
  EXPECT_TRUE(kitKeyDown(KeySpace));
  EXPECT_TRUE(kitKeyDown(KeyReturn));
  pullOut(first);
  frame();
  EXPECT_FALSE(kitKeyDown(KeySpace));
  EXPECT_TRUE(kitKeyDown(KeyReturn));
  pullOut(second);
  frame();
  EXPECT_FALSE(anyPadKeyHeld());
}

}  // namespace
