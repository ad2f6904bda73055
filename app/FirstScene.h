// The scene the launch handler starts with.
#pragma once

namespace eng { class Scene; }

eng::Scene* createFirstScene();
