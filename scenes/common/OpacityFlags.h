// Opacity as a flag. The scenes keep much of a play node's state in its
// opacity, at values a player cannot tell from fully shown, so that the state
// travels with the node and shows in the state dump (as the number). Each
// scene's header lists its flagged nodes and what each value means for them;
// the names below say which meaning a line tests or sets. An opacity in a fade,
// a dimmed button (100, 150) or 0 for hidden is a picture's look, not a flag.
#pragma once

#include <cstdint>

// 255: may be picked up, tapped, dragged, chosen or cleaned now.
inline constexpr uint8_t kReady = 255;
// 255: a place holding its piece: a filled outline or shadow, a decorated item.
inline constexpr uint8_t kFilled = 255;
// 254: not now: not yet in play, on its way in or out, busy, or out of play
// for good; a place still empty.
inline constexpr uint8_t kWaiting = 254;
// 254: the current choice of its row of buttons (the others kReady); the
// settings button while its panel is open.
inline constexpr uint8_t kChosen = 254;
// 254: its part done: placed, seated, thrown away, touched or cleaned; a tool
// whose stage is over; a one-tap button tapped.
inline constexpr uint8_t kDone = 254;
// 253: past kDone, finished for good (a dining plate served).
inline constexpr uint8_t kFinished = 253;
