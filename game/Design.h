// Design coordinates: the four placement rules and the scale factors every
// scene uses (see Globals.h for the screen-fitting values they read).
#pragma once

#include "engine/Types.h"

namespace design {

// Rule 1: a design point placed in the design frame (the identity for every
// valid screenSize).
eng::Vec2 point(float x, float y);
// Rule 3: a design point scaled to the whole visible view.
eng::Vec2 viewPoint(float x, float y);
float viewX(float x);
float viewY(float y);

// (screenSize.w / W + screenSize.h / H) / 2: 1.0 for every valid screenSize.
float designScale();
// (A / B + C / D) / 2 from the window size after fitting: 0.97135417 in landscape.
float frameScale();
float frameXRatio();
float frameYRatio();

}  // namespace design
