#pragma once

class ViewController;

// The way back of a second-level picker (collected items, keyword search): after its choice went to
// the first-level picker, it pops the stack, animated, to the screen under that picker (count - 3),
// so both pickers leave in one step.
class FormPickerNavigation
{
public:
    FormPickerNavigation() = delete;

    // False when the picker lies on no stack or on one too short (nothing is popped then but the picker).
    static bool popPastOpener(ViewController *picker);
};
