// How a game controller stands in for the keyboard: which of its buttons and stick directions hold
// which keys. Plain logic on a snapshot of the pad, kept apart from SDL so that it can be checked
// without a controller.
#include "kit/backend.h"
#include "kit/virtual_keys.h"

bool kitPadAnswers(int virtualKey, const KitPadState& pad) {
  // Half the stick's travel: a resting stick that drifts a little moves nothing.
  const int tilt = 16384;
  switch (virtualKey) {
    case VkLeft:
      return pad.left || pad.stickX <= -tilt;
    case VkRight:
      return pad.right || pad.stickX >= tilt;
    case VkUp:
      return pad.up || pad.stickY <= -tilt;
    case VkDown:
      return pad.down || pad.stickY >= tilt;
    case VkSpace:  // drop, choose
      return pad.a;
    case VkEscape:
      return pad.b || pad.back;
    case VkReturn:
      return pad.start;
    case 'R':  // play the level again (results, pause); the best run's replay in the menu
      return pad.y;
    default:
      return false;
  }
}
