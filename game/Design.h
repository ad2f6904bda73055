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
// A control's position, moved where its box (in the parent's space, the
// parent placed unscaled at `parentAt` in the view) reaches past the visible
// view: back inside, `margin` points from the edge it crossed. A control
// that is inside already keeps its place. For corner controls whose edge-inset offsets reach past
// the view on shapes the insets were not made for (16:10).
eng::Vec2 insideView(eng::Vec2 at, const eng::Rect& box, eng::Vec2 parentAt, float margin);

// (screenSize.w / W + screenSize.h / H) / 2: 1.0 for every valid screenSize.
float designScale();
// (A / B + C / D) / 2 from the window size after fitting: 0.97135417 in landscape.
float frameScale();
float frameXRatio();
float frameYRatio();

}  // namespace design
