// One input event of the graphics window as the event loop and its tools
// receive it from the input tool's wait, with the device window it came from.
#pragma once

#include <array>

namespace vantel {

inline constexpr int kEventInts = 70;
inline constexpr int kEventReals = 4;

// Event kinds of word 2.
inline constexpr int kEventButton = 1;     // a button went down (state 1) or up
inline constexpr int kEventPress = 3;      // button transitions
inline constexpr int kEventRelease = 4;
inline constexpr int kEventMotion = 5;     // the pointer moved
inline constexpr int kEventResized = 11;
inline constexpr int kEventRepaint = 12;
inline constexpr int kEventClosed = 13;

struct InputEvent {
    // Word 1 the event code (a character code or a mouse button number),
    // word 2 the kind, word 3 the modifier bits (bit 0 the extend modifier),
    // word 4 the button state.
    std::array<int, kEventInts> ints{};
    // The pointer position, then the position at which the button went down.
    std::array<float, kEventReals> reals{};
    int window = 0;  // the device window of the event

    int code() const { return ints[0]; }
    int kind() const { return ints[1]; }
    bool extend() const { return (ints[2] & 1) != 0; }
    int state() const { return ints[3]; }
    float x() const { return reals[0]; }
    float y() const { return reals[1]; }
    float x0() const { return reals[2]; }
    float y0() const { return reals[3]; }
};

// A tool of the event loop that waits for events of its own (the polygon
// collection, the rotation and the pan) and reads the window's close there
// notes it, so that the loop ends its call as for a close it read itself.
void note_window_closed();
// True once after a close was noted (the note is taken).
bool window_close_noted();

}  // namespace vantel
