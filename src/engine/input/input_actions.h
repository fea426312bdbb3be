#pragma once
// What a player asks for, whichever device asked: the keyboard and a game controller press the
// same actions, so the code that plays the game reads one set of them.
//
//   action     keys                 controller
//   Left ...   arrows               d-pad or left stick (one step per push, repeating when held)
//   Confirm    Space, Return        A
//   Back       Escape               B
//   Pause      Escape               Start
//   Smash      S                    X
//   Swap       W                    Y
//   NextFocus  Tab                  -
namespace engine {

enum class InputAction { Left, Right, Up, Down, Confirm, Back, Pause, Smash, Swap, NextFocus };

// Pressed since the previous frame on any device.
bool ActionDown(InputAction action);
// Whether the press came from a controller this frame (the tip and cursors care who plays).
bool ActionDownOnPad(InputAction action);

}  // namespace engine
