#pragma once
// Developer keys the block views and the controller look at every frame. The platform's input
// routing reports the keys; game code never sees the keyboard device itself.
class DeveloperKeys {
  public:
    // Space: every block shows the infinity sign.
    static bool SpaceHeld();
    static void SetSpaceHeld(bool held);
};
