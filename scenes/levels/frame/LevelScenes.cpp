// The level scenes, by the class name of their layer. One line per level.
#include "scenes/levels/frame/LevelScenes.h"

#include "engine/Registry.h"
#include "scenes/levels/cotton/CottonCandyView.h"
#include "scenes/levels/dining/DinningTableView.h"
#include "scenes/levels/kitchen/KitchenClean_View.h"
#include "scenes/levels/frame/LevelFrame.h"
#include "scenes/levels/fridge/RefrigeratorView.h"
#include "scenes/levels/roomdeco/RoomDecoration.h"
#include "scenes/levels/room/RoomCleaningView.h"
#include "scenes/levels/toilet/ToiletClean.h"
#include "scenes/levels/toydeco/Toy_DecorationView.h"
#include "scenes/levels/toywash/ToyCleanView.h"
#include "scenes/levels/plates/phase_4_plates_cleaning.h"

// Each line stores a name with a pointer to the matching createLevelScene<T>(), so no level is
// built here; that happens when the stored function is called. A new level needs its include above
// and a line here.
void registerLevelScenes() {
    // The ten levels, in the map's order.
    eng::SceneRegistry::add("RoomCleaningView", createLevelScene<RoomCleaningView>);           // 1
    eng::SceneRegistry::add("KitchenClean_View", createLevelScene<KitchenClean_View>);         // 2
    eng::SceneRegistry::add("RefrigeratorView", createLevelScene<RefrigeratorView>);           // 3
    eng::SceneRegistry::add("ToiletClean", createLevelScene<ToiletClean>);                     // 4
    eng::SceneRegistry::add("ToyCleanView", createLevelScene<ToyCleanView>);                   // 5
    eng::SceneRegistry::add("phase_4_plates_cleaning", createLevelScene<phase_4_plates_cleaning>);  // 6
    // The name is a plain string that the compiler does not check against the class. Here it
    // equals what DinningTableView::className() returns, the same string LevelFrame uses to find
    // the level's number, so the two should be changed together.
    eng::SceneRegistry::add("DinningTableView", createLevelScene<DinningTableView>);           // 7
    eng::SceneRegistry::add("RoomDecoration", createLevelScene<RoomDecoration>);               // 8
    eng::SceneRegistry::add("Toy_DecorationView", createLevelScene<Toy_DecorationView>);       // 9
    eng::SceneRegistry::add("CottonCandyView", createLevelScene<CottonCandyView>);             // 10
}
