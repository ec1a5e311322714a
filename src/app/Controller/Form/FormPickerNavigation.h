#pragma once

class ViewController;

// The way to a form's pickers and back. The way back of a second-level picker (collected items,
// keyword search): after its choice went to the first-level picker, it pops the stack, animated, to
// the screen under that picker (count - 3), so both pickers leave in one step.
class FormPickerNavigation
{
public:
    FormPickerNavigation() = delete;

    // Pushes the picker, when there is one, on the opener's stack, animated.
    static void push(ViewController *opener, ViewController *picker);
    // False when the picker lies on no stack or on one too short (nothing is popped then but the picker).
    static bool popPastOpener(ViewController *picker);
};
