// LevelScreen: the map's layout and set-up (navigation and the rate popup are
// in LevelScreenNavigation.cpp).
//
//   1. layout tables      strip, trees, hit areas, signboards, vignettes
//   2. little helpers     numbered animations, the idle moves
//   3. set-up             the steps of the map in their order
//   4. the vignettes      levels 1 to 10
//   5. the entry scroll
//   6. state dump and scene creation
#include "scenes/front/LevelScreen.h"

#include <string>

#include "ads/Analytics.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Inspector.h"
#include "game/Design.h"
#include "game/Globals.h"
#include "game/LevelProgress.h"
#include "scenes/common/SceneParts.h"

namespace {

// --- 1. layout tables ----------------------------------------------------------------

constexpr float kEntryScrollSeconds = 3.f;
// Distance between the centres of neighbouring backgrounds along the strip. CreateBackgrounds
// multiplies it by i - 1, so background 3 lies 2800 to the right of background 1.
constexpr float kBackgroundStep = 1400.f;
constexpr float kBackgroundY = 320.f;

constexpr eng::Vec2 kHomeButton{56, 583};
constexpr int kHomeButtonZ = 5;
constexpr eng::Vec2 kBgParticle{568, 320};
constexpr int kPlayParticleZ = 20;
// A spot far outside the map where the play particle waits. init creates it there and stops it at
// once.
constexpr eng::Vec2 kParked{100000, 100000};
constexpr eng::Vec2 kBlackPart{568, 0};
constexpr int kBlackPartZ = 50;
constexpr int kFrontPartZ = 2;   // the front half of a bin or a bucket

// Foot of each trunk in strip space, because CreateTrees anchors the picture at its bottom centre.
// A negative y puts the foot below the strip's origin. Tree n takes entry n - 1, and more entries
// than kTreeCount do not compile.
constexpr eng::Vec2 kTrees[LevelScreen::kTreeCount] = {
    {848, 65},    {800, -23},   {736, -106},  {611, -137},  {470, -190},  {322, -220},  {185, -227},
    {1306, 34},   {1264, -44},  {1217, -131}, {1677, -17},  {1854, -121}, {2042, -70},  {2416, -82},
    {2604, -82},  {3183, -82},  {3370, -82},  {3848, 34},   {3825, -94},  {4556, -66},  {4915, 25},
    {4891, -84},  {5126, -74},  {5386, 16},   {5503, -66},  {5391, -144},
};
// The stagger is part of every round, not just a head start: tree 1 repeats after 0.1 + 5 + 5 =
// 10.1 s and tree 20 after 12 s, so the trees keep drifting out of step.
constexpr float kTreeStagger = 0.1f, kTreeSwaySeconds = 5.f, kTreeSwayDegrees = 5.f;

constexpr float kHitAreaScale = 0.7f;
// In strip space and in level order, so level 1 is entry 0. The areas are children of the strip
// and scroll with it.
constexpr eng::Vec2 kHitAreas[LevelScreen::kLevelCount] = {
    {494, 296}, {1124, 289}, {1562, 257}, {1964, 303}, {2365, 355},
    {2885, 347}, {3627, 328}, {4168, 324}, {4729, 362}, {5275, 345},
};
// Bottom centre of each signboard in strip space, the point it sways around. The order is the
// level order, as in kHitAreas.
constexpr eng::Vec2 kBoards[LevelScreen::kLevelCount] = {
    {488, 37}, {965, 54}, {1418, 36}, {1850, 29}, {2165, 112},
    {2730, 87}, {3451, 58}, {4030, 67}, {4535, 95}, {5097, 93},
};
// Same pattern as the trees: board 1 repeats after 12.1 s and board 10 after 13 s.
constexpr float kBoardStagger = 0.1f, kBoardSwaySeconds = 6.f, kBoardSwayDegrees = 5.f;
// Ours: the star a finished level's signboard wears on its top right corner
// (in the board's space; the board is 130 x 160, its sign the top 93).
constexpr eng::Vec2 kBoardMark{112, 144};

// Vignette 1: room cleaning
constexpr eng::Vec2 kV1Dustbin{814, 292};
constexpr eng::Vec2 kV1DustbinItemOdd{814, 298}, kV1DustbinItemEven{812, 298};
constexpr eng::Vec2 kV1Machine{712, 191};
constexpr eng::Vec2 kV1Magnifier{497, 158};
constexpr eng::Vec2 kV1Mop{328, 318};
constexpr eng::Vec2 kV1WaterDall{613, 88};
constexpr eng::Vec2 kV1WaterParticle{612, 148};
constexpr float kV1WaterParticleScale = 0.6f;
constexpr eng::Vec2 kV1WaterItem{608, 155};
constexpr int kV1WaterItemFrames = 3;

// Vignette 2: kitchen
constexpr eng::Vec2 kV2KitchenItems[] = {{1154, 366}, {1187, 365}, {1314, 350}, {1107, 379}, {1125, 375}};
constexpr eng::Vec2 kV2DustItems[] = {{1208, 149}, {1192, 191}, {1135, 207}, {1176, 167}, {1122, 179},
                                      {1120, 141}, {1070, 159}, {1082, 220}, {1057, 189}};

// Vignette 3: refrigerator
constexpr eng::Vec2 kV3Dustbin{1683, 175};
constexpr eng::Vec2 kV3DustbinItem{1684, 175};
constexpr eng::Vec2 kV3Items[] = {{1745, 437}, {1714, 426}, {1677, 432}, {1613, 169},
                                  {1629, 136}, {1565, 129}, {1558, 170}};
constexpr eng::Vec2 kV3FridgeDoor{1489, 261};
constexpr int kV3FridgeDoorFrames = 7;

// Vignette 4: toilet
constexpr eng::Vec2 kV4ToiletItems[] = {{1920, 64}, {1941, 93}, {1967, 122}, {1946, 149},
                                        {2005, 400}, {1983, 369}, {1946, 310}, {2001, 312}};
// Anchors for toilet items 6 and 8. Their entries in kV4ToiletItems give the place of this anchor
// point, so changing an anchor moves the picture on the map too.
constexpr eng::Vec2 kV4Item6Anchor{0.6f, 1.0f};
constexpr eng::Vec2 kV4Item8Anchor{0.5f, 1.0f};
constexpr float kV4DustScale = 0.5f;
constexpr int kV4DustParticles = 10;
constexpr float kV4DustBelowCentre = 50.f;

// Vignette 5: toy washing
constexpr eng::Vec2 kV5Toys[] = {{2204, 515}, {2310, 515}, {2397, 512}, {2492, 515}, {2568, 517},
                                 {2213, 378}, {2327, 384}, {2441, 379}, {2519, 397}};
// Toys 1 to this number switch to a clean picture once the toy level is complete; toys 6 to 9 keep
// the same picture either way.
constexpr int kV5CleanToys = 5;

// Vignette 6: plate washing
constexpr eng::Vec2 kV6WashPlates[] = {{2991, 409}, {3014, 409}, {3040, 409}, {3064, 409}, {3085, 409}};
constexpr eng::Vec2 kV6DustPlates[] = {{2685, 392}, {2706, 405}, {2715, 394}, {2703, 384}, {2702, 392}};

// Vignette 7: dining table
constexpr eng::Vec2 kV7Dishes[] = {{3518, 339}, {3720, 341}};
constexpr eng::Vec2 kV7Glasses[] = {{3566, 328}, {3674, 328}};
constexpr eng::Vec2 kV7Food{3618, 354};
constexpr eng::Vec2 kV7Spoon{3623, 312};

// Vignette 8: room decoration
constexpr eng::Vec2 kV8Balloons[] = {{4040, 416}, {4136, 370}, {4333, 375}};

// Vignette 9: toy decoration
constexpr eng::Vec2 kV9ToyLabel{4732, 494};
constexpr eng::Vec2 kV9Toys[] = {{4661, 423}, {4722, 423}, {4789, 424}, {4667, 359}, {4723, 360}, {4590, 465},
                                 {4860, 468}, {4792, 361}, {4664, 296}, {4726, 296}, {4791, 297}};

// Vignette 10: cotton candy
constexpr eng::Vec2 kV10Bottles[] = {{5113, 322}, {5421, 304}, {5090, 268}, {5442, 250},
                                     {5143, 199}, {5397, 195}, {5267, 157}};
constexpr eng::Vec2 kV10CandyMachine{5268, 410};
constexpr eng::Vec2 kV10CandyAnim{5269, 429};
constexpr int kV10CandyAnimFrames = 3;
constexpr eng::Vec2 kV10Candy{5298, 484};
// Corner points of the candy's float, visited in this order and then from the last straight back
// to the first. The starting point kV10Candy is not among them, so it is left in the first round
// and not aimed for again.
constexpr eng::Vec2 kV10CandyFloat[] = {{5295, 450}, {5277, 456}, {5278, 477}, {5300, 480}};

// The blink of the toys and bottles.
constexpr eng::Color3B kBlinkTint{100, 150, 200};

// --- 2. little helpers -----------------------------------------------------------------

// Pictures first..last of a numbered series (backwards when first > last).
eng::Animation Frames(const char* format, int first, int last, float perFrame) {
    eng::Animation animation;
    animation.delayPerUnit = perFrame;
    // Both ends are included. Frames(format, 7, 1, t) has step -1, adds pictures 7 down to 1 and
    // stops when k reaches last + step = 0. Equal ends give a single frame.
    const int step = first <= last ? 1 : -1;
    for (int k = first; k != last + step; k += step) animation.frames.push_back(Numbered(format, k));
    return animation;
}

// Grow to 1.1 with a back-out ease, then back to 1.0.
eng::ActionPtr Pulse(float grow, float shrink) {
    // scaleTo sets absolute scales, so rounds cannot add up to a growing node, but the node always
    // ends at 1.0. A sprite meant to rest at another scale would lose it after the first pulse.
    return eng::sequence(eng::easeBackOut(eng::scaleTo(grow, 1.1f)), eng::scaleTo(shrink, 1.0f));
}

// One jump in place.
eng::ActionPtr Hop(float height, float seconds) { return eng::jumpBy(seconds, {0, 0}, height, 1); }

// Tint to blue-grey and back to white.
eng::ActionPtr Blink() {
    // Ends on full white, which leaves the picture in its own colours, so the next round starts
    // from the same state. One blink takes 0.6 s.
    return eng::sequence(eng::tintTo(0.3f, kBlinkTint.r, kBlinkTint.g, kBlinkTint.b), eng::tintTo(0.3f, 255, 255, 255));
}

// Rotate by +d, -d, -d, +d: a swing to both sides and home.
eng::ActionPtr Swing(float seconds, float degrees) {
    // The four turns add up to zero, so repeating causes no drift. `seconds` is the time of one
    // turn, not of the whole swing: Swing(2, 10) goes to +10, 0, -10 and 0 degrees in 8 s.
    // Negative degrees start towards the other side.
    return eng::sequence(eng::rotateBy(seconds, degrees), eng::rotateBy(seconds, -degrees),
                         eng::rotateBy(seconds, -degrees), eng::rotateBy(seconds, degrees));
}

// Adds an action without stopping those already on the node, so two calls run side by side, as on
// the machine of vignette 1. A relative move or turn passed here must sum to zero, or the node
// wanders off a little more each round.
void Forever(eng::Node* node, eng::ActionPtr action) { node->runAction(eng::repeatForever(std::move(action))); }

}  // namespace

// --- 3. set-up ---------------------------------------------------------------------------

bool LevelScreen::init() {
    // 1. base layer
    if (!eng::Layer::init()) return false;

    // 2. analytics
    LogSceneEvent("LevelScreen");

    // 3. the cotton-candy level starts at its first stage
    WhichInnerLevel = 1;

    // 4. the home button, above the strip
    homeButton = AddSprite(this, "HomeBtn.png", design::viewPoint(kHomeButton.x, kHomeButton.y), kHomeButtonZ);

    // 5. the strip
    mapStrip = eng::createLayer<eng::Layer>();
    addChild(mapStrip);
    // CreateBackgrounds subtracts the same GameLayerPositionX, so the global must not change
    // between the two steps. StartEntryScroll later replaces the x, while this y stays.
    mapStrip->setPosition(GameLayerPositionX, GameLayerPositionY);

    // 6. - 8. backgrounds and the two particle systems
    CreateBackgrounds();
    // A child of the layer and not of the strip, so the effect stays in place on the screen while
    // the map moves beneath it.
    bgParticle = AddParticle(this, "DP_BGPaticle.plist", kBgParticle);
    bgParticle->start();
    playParticle = AddParticle(mapStrip, "LevelPlayParticle.plist", kParked, kPlayParticleZ);
    // AddParticle returns an effect that is already emitting, so it has to be stopped here.
    playParticle->stop();

    // 9. - 12. trees, vignettes, hit areas and signboards
    CreateTrees();
    CreateVignette1();
    CreateVignette2();
    CreateVignette3();
    CreateVignette4();
    CreateVignette5();
    CreateVignette6();
    CreateVignette7();
    CreateVignette8();
    CreateVignette9();
    CreateVignette10();
    // Fills the hit areas, signboards and marks for all levels in one go, after the scenery they
    // belong to.
    CreateLevelTargets();

    // 13. the entry scroll, and the rate popup when it is due
    const bool fromLevel = isComeFromLevel;
    // Clears isComeFromLevel, which is why the flag was copied first: the rate popup test below
    // still needs the old value.
    StartEntryScroll(fromLevel);
    // The count must be exactly 5: returning with 4 or 6 views done shows no popup. Opening the
    // map from the menu does not show it either, nor does a stored RateDone setting.
    if (fromLevel && countViewDone == 5 && !eng::Director::instance().settings().getBool(keys::RateDone))
        CreateRatePopup();

    // 14. the black edge part below the frame
    blackPart = AddSprite(this, "DDBlack_Part.png", design::viewPoint(kBlackPart.x, kBlackPart.y), kBlackPartZ);
    // With the anchor at the top centre and y at 0 in design space, the whole picture hangs below
    // the frame's lower edge.
    blackPart->setAnchorPoint({0.5f, 1.0f});

    // 15. touches
    RegisterTouches();
    return true;
}

void LevelScreen::CreateBackgrounds() {
    // Half the strip's width, cut down to a whole number. It is the x of the layer's centre, where
    // the first background belongs.
    const int halfWidth = int(mapStrip->contentSize().width / 2);
    for (int i = 1; i <= kBackgroundCount; ++i) {
        // Taking off the strip's own offset cancels the position set in init. With a strip 1136
        // wide and an offset of p, background 1 gets 568 - p and appears at 568, and background 2
        // gets 1968 - p.
        const float x = float(halfWidth) + float(i - 1) * kBackgroundStep - GameLayerPositionX;
        backgrounds[i] = AddSprite(mapStrip, Numbered("LS_Background_%d.png", i), {x, kBackgroundY});
    }
}

void LevelScreen::CreateTrees() {
    // Trees count from 1 in the array and from 0 in the table; inspect lists them from 1 to match.
    for (int n = 1; n <= kTreeCount; ++n) {
        eng::Sprite* tree = AddSprite(mapStrip, "LS_Tree.png", kTrees[n - 1]);
        // Puts the pivot at the foot of the trunk, so the sway bends the crown and leaves the foot
        // still.
        tree->setAnchorPoint({0.5f, 0.f});
        Forever(tree, eng::sequence(eng::delay(n * kTreeStagger), eng::rotateBy(kTreeSwaySeconds, kTreeSwayDegrees),
                                    eng::rotateBy(kTreeSwaySeconds, -kTreeSwayDegrees)));
        trees[n] = tree;
    }
}

void LevelScreen::CreateLevelTargets() {
    // Unlike most arrays of this scene, the level arrays start at 0: level 1 is index 0. The areas
    // are hidden from the start, so the title picture does not show on the map.
    for (int i = 0; i < kLevelCount; ++i) {
        levelHitAreas[i] = AddSprite(mapStrip, "MS_Title.png", kHitAreas[i]);
        levelHitAreas[i]->setScale(kHitAreaScale);
        levelHitAreas[i]->setVisible(false);
    }
    // Here i is the level number, used for the picture name and for levels::IsFinished, while the
    // tables and arrays take i - 1.
    for (int i = 1; i <= kLevelCount; ++i) {
        eng::Sprite* board = AddSprite(mapStrip, Numbered("LS_Bord_%d.png", i), kBoards[i - 1]);
        board->setAnchorPoint({0.5f, 0.f});
        Forever(board, eng::sequence(eng::delay(i * kBoardStagger), eng::rotateBy(kBoardSwaySeconds, kBoardSwayDegrees),
                                     eng::rotateBy(kBoardSwaySeconds, -kBoardSwayDegrees)));
        levelBoards[i - 1] = board;
        // A child of the board, so the star sways along with it and needs no action of its own.
        levelMarks[i - 1] = AddSprite(board, "LS_Bord_Mark.png", kBoardMark);
        // Read once while the map is built. A level finished later shows its star when the scene
        // is created again.
        levelMarks[i - 1]->setVisible(levels::IsFinished(i));
    }
}

// --- 4. the vignettes ---------------------------------------------------------------------
// Every idle move repeats forever; a delay at its head is part of every round.

void LevelScreen::CreateVignette1() {
    // The back half stays at z 0 and the front half gets z 2. The rubbish, added at z 0 after the
    // back half, therefore sits between the two and seems to jump out of the bin.
    for (int k = 1; k <= 2; ++k)
        v1Dustbin[k] = AddSprite(mapStrip, Numbered("LS_V1_Dustbin_%d.png", k), kV1Dustbin, k == 2 ? kFrontPartZ : 0);
    for (int k = 1; k <= 8; ++k) {
        v1DustbinItems[k] = AddSprite(mapStrip, Numbered("LS_V1_DustbinItem_%d.png", k),
                                      k % 2 ? kV1DustbinItemOdd : kV1DustbinItemEven);
        // The growing delay spreads the hops: item 1 jumps every 1.2 s, item 8 every 4.7 s.
        Forever(v1DustbinItems[k], eng::sequence(eng::delay(k * 0.5f), Hop(50, 0.7f)));
    }

    v1Machine = AddSprite(mapStrip, "LS_V1_Machine_1.png", kV1Machine);
    Forever(v1Machine, eng::animate(Frames("LS_V1_Machine_%d.png", 1, 2, 0.4f)));
    // Runs together with the picture change above: one action swaps the texture, the other moves
    // the node, so they do not disturb each other. The two moves cancel out after 4 s.
    Forever(v1Machine, eng::sequence(eng::moveBy(2, {-10, -10}), eng::moveBy(2, {10, 10})));

    v1Magnifier = AddSprite(mapStrip, "LS_V1_Magnifier.png", kV1Magnifier);
    // The magnifier turns about its lower left corner, and kV1Magnifier is the place of that
    // corner.
    v1Magnifier->setAnchorPoint({0.f, 0.f});
    Forever(v1Magnifier, eng::sequence(eng::rotateBy(1.5f, -45), eng::rotateBy(1.5f, 45)));

    v1Mop = AddSprite(mapStrip, "LS_V1_Mop.png", kV1Mop);
    // Anchored at its top centre, so the mop swings like something hung up. A full swing takes 8
    // s.
    v1Mop->setAnchorPoint({0.5f, 1.f});
    Forever(v1Mop, Swing(2, 10));

    for (int k = 1; k <= 2; ++k)
        v1WaterDall[k] =
            AddSprite(mapStrip, Numbered("LS_V1_WaterDall_%d.png", k), kV1WaterDall, k == 2 ? kFrontPartZ : 0);
    v1WaterParticle = AddParticle(mapStrip, "WaterRemoveParticle.plist", kV1WaterParticle);
    v1WaterParticle->setScale(kV1WaterParticleScale);
    v1WaterParticle->start();

    // The cloth is wrung out, dips into the bucket and comes up dripping again.
    v1WaterItem = AddSprite(mapStrip, "LS_V1_WaterDall_Item_1.png", kV1WaterItem);
    // Plain local pointers let the callbacks copy just these two nodes. They must be captured by
    // value, since the actions go on running long after this method and its locals are gone.
    eng::ParticleSystem* drips = v1WaterParticle;
    eng::Sprite* item = v1WaterItem;
    Forever(v1WaterItem,
            eng::sequence(eng::animate(Frames("LS_V1_WaterDall_Item_%d.png", 1, kV1WaterItemFrames, 0.4f)),
                          eng::delay(2), eng::callFunc([drips, item] {
                              // The drips pause while the cloth is down: 1 s lowering, 1 s in the
                              // bucket, 1 s rising, then resetSystem starts them again. The whole
                              // round lasts 1.2 + 2 + 3 = 6.2 s.
                              drips->stop();
                              // Back to the first picture for the dip, which is also the picture
                              // the next round's animation starts with.
                              item->setTexture("LS_V1_WaterDall_Item_1.png");
                          }),
                          eng::moveBy(1, {0, -100}), eng::delay(1), eng::moveBy(1, {0, 100}),
                          eng::callFunc([drips] { drips->resetSystem(); })));
}

void LevelScreen::CreateVignette2() {
    for (int k = 1; k <= 5; ++k) {
        v2KitchenItems[k] = AddSprite(mapStrip, Numbered("LS_V2_Kitchen_Item_%d.png", k), kV2KitchenItems[k - 1]);
        // The closing delay makes the rest between pulses: item 1 repeats after 0.1 + 0.6 + 2 =
        // 2.7 s, item 5 after 3.1 s.
        Forever(v2KitchenItems[k], eng::sequence(eng::delay(k * 0.1f), Pulse(0.3f, 0.3f), eng::delay(2)));
    }
    for (int k = 1; k <= 9; ++k) {
        v2DustItems[k] = AddSprite(mapStrip, Numbered("LS_V2_Dust_Item_%d.png", k), kV2DustItems[k - 1]);
        Forever(v2DustItems[k], eng::sequence(eng::delay(k * 0.3f), Hop(30, 0.5f), eng::delay(2)));
    }
}

void LevelScreen::CreateVignette3() {
    for (int k = 1; k <= 2; ++k)
        v3Dustbin[k] = AddSprite(mapStrip, Numbered("LS_V3_Dustbin_%d.png", k), kV3Dustbin, k == 2 ? kFrontPartZ : 0);
    // All twelve items share one position, so only the different delays separate them in the air.
    // Their rounds run from 1.2 s for item 1 to 6.7 s for item 12.
    for (int k = 1; k <= 12; ++k) {
        v3DustbinItems[k] = AddSprite(mapStrip, Numbered("LS_V3_Dustbin_Item_%d.png", k), kV3DustbinItem);
        Forever(v3DustbinItems[k], eng::sequence(eng::delay(k * 0.5f), Hop(50, 0.7f)));
    }
    for (int k = 1; k <= 7; ++k) {
        v3Items[k] = AddSprite(mapStrip, Numbered("LS_V3_Item_%d.png", k), kV3Items[k - 1]);
        Forever(v3Items[k], eng::sequence(eng::delay(k * 0.1f), Pulse(0.5f, 0.3f)));
    }
    // The fridge door swings open and shut.
    v3FridgeDoor = AddSprite(mapStrip, "LS_V3_FrigeDoor_1.png", kV3FridgeDoor);
    // Seven pictures forwards, a second open, the same seven backwards and a second shut: 0.7 + 1
    // + 0.7 + 1 = 3.4 s. Ending on picture 1 lets the next round begin without a jump.
    Forever(v3FridgeDoor,
            eng::sequence(eng::animate(Frames("LS_V3_FrigeDoor_%d.png", 1, kV3FridgeDoorFrames, 0.1f)), eng::delay(1),
                          eng::animate(Frames("LS_V3_FrigeDoor_%d.png", kV3FridgeDoorFrames, 1, 0.1f)), eng::delay(1)));
}

void LevelScreen::CreateVignette4() {
    for (int k = 1; k <= 8; ++k)
        v4ToiletItems[k] = AddSprite(mapStrip, Numbered("LS_V4_Toilet_Item_%d.png", k), kV4ToiletItems[k - 1]);

    for (int k = 1; k <= 4; ++k)
        Forever(v4ToiletItems[k], eng::sequence(eng::delay(k * 0.1f), Hop(10, 0.5f), eng::delay(1)));
    Forever(v4ToiletItems[5], eng::sequence(Hop(10, 0.5f), eng::delay(2)));
    // Changing the anchor after placing the sprite keeps its position value and shifts the picture
    // around it, here so that a point on the top edge lies on the table's position.
    v4ToiletItems[6]->setAnchorPoint(kV4Item6Anchor);
    Forever(v4ToiletItems[6], eng::sequence(eng::moveBy(1, {-10, -10}), eng::moveBy(1, {10, 10})));
    Forever(v4ToiletItems[7], eng::sequence(eng::delay(1), Hop(10, 0.5f), eng::delay(4)));
    v4ToiletItems[8]->setAnchorPoint(kV4Item8Anchor);
    // Swings about the top centre set just above, first by -10 degrees; a round takes 2 s.
    Forever(v4ToiletItems[8], Swing(0.5f, -10));

    // Dust rising under the plunger.
    const eng::Size plunger = v4ToiletItems[8]->contentSize();
    // A child of item 8, so the dust follows its swing. The place is in that item's own space: a
    // picture 100 x 200 would give {50, 100 - 50} = {50, 50}.
    v4DustParticle = AddParticle(v4ToiletItems[8], "Floor_dust_particle.plist",
                                 {plunger.width / 2, plunger.height / 2 - kV4DustBelowCentre});
    v4DustParticle->setScale(kV4DustScale);
    // Keeps the effect down to ten particles, in proportion to its half-size scale.
    v4DustParticle->setTotalParticles(kV4DustParticles);
    v4DustParticle->start();
}

void LevelScreen::CreateVignette5() {
    for (int k = 1; k <= 9; ++k) {
        // Chosen once, when the map is built, from the global isToyViewComplete. Both picture
        // series use the same numbers, so only the format string changes.
        const bool clean = isToyViewComplete && k <= kV5CleanToys;
        v5Toys[k] = AddSprite(mapStrip, Numbered(clean ? "LS_V5_Clean_Toys_Item_%d.png" : "LS_V5_Toys_Item_%d.png", k),
                              kV5Toys[k - 1]);
        // Toys 1 to 5 hop and rest for 2 s; toys 6 to 9 pulse with no rest but their short delay.
        // This split holds for dirty and clean pictures alike.
        if (k <= 5)
            Forever(v5Toys[k], eng::sequence(eng::delay(k * 0.1f), Hop(10, 0.5f), eng::delay(2)));
        else
            Forever(v5Toys[k], eng::sequence(eng::delay(k * 0.1f), Pulse(0.5f, 0.3f)));
    }
}

void LevelScreen::CreateVignette6() {
    // These plates get no action and stand still; only the set below moves.
    for (int k = 1; k <= 5; ++k)
        v6WashPlates[k] = AddSprite(mapStrip, Numbered("LS_V6_WashPlat_%d.png", k), kV6WashPlates[k - 1]);
    for (int k = 1; k <= 5; ++k) {
        // Unlike the toys, all five plates change to their clean pictures together, when
        // isKitchenViewComplet is set.
        v6DustPlates[k] = AddSprite(
            mapStrip, Numbered(isKitchenViewComplet ? "LS_V6_CleanPlat_%d.png" : "LS_V6_DustPlat_%d.png", k),
            kV6DustPlates[k - 1]);
        Forever(v6DustPlates[k], eng::sequence(eng::delay(k * 0.1f), Pulse(0.3f, 0.3f)));
    }
}

void LevelScreen::CreateVignette7() {
    for (int n = 1; n <= 2; ++n) {
        v7Dishes[n] = AddSprite(mapStrip, "LS_V7_Dish.png", kV7Dishes[n - 1]);
        // Dish 1 repeats after 1.4 s and dish 2 after 1.7 s, so the two pulses slide in and out of
        // step.
        Forever(v7Dishes[n], eng::sequence(eng::delay(n * 0.3f), Pulse(0.6f, 0.5f)));
    }
    for (int n = 1; n <= 2; ++n) {
        v7Glasses[n] = AddSprite(mapStrip, "LS_V7_Glass.png", kV7Glasses[n - 1]);
        Forever(v7Glasses[n], eng::sequence(eng::delay(n * 0.1f), Hop(5, 0.5f), eng::delay(2)));
    }
    v7Food = AddSprite(mapStrip, "LS_V7_Food.png", kV7Food);
    Forever(v7Food, eng::sequence(eng::delay(2), Pulse(0.3f, 0.3f)));
    v7Spoon = AddSprite(mapStrip, "LS_V7_Spoon.png", kV7Spoon);
}

void LevelScreen::CreateVignette8() {
    for (int k = 1; k <= 3; ++k)
        v8Balloons[k] = AddSprite(mapStrip, Numbered("LS_V8_Baloon_%d.png", k), kV8Balloons[k - 1]);
    // Different turn times keep the balloons apart: a round takes 20 s for the first and 16 s for
    // the second. The third leans to one side only and is back after 6 s.
    Forever(v8Balloons[1], Swing(5, 10));
    Forever(v8Balloons[2], Swing(4, 10));
    Forever(v8Balloons[3], eng::sequence(eng::rotateBy(3, -10), eng::rotateBy(3, 10)));
}

void LevelScreen::CreateVignette9() {
    v9ToyLabel = AddSprite(mapStrip, "LS_V9_ToyLabel.png", kV9ToyLabel);
    // Dips to 0.9 and returns to 1.0, so the label shrinks where Pulse would grow. It has no delay
    // and repeats every second.
    Forever(v9ToyLabel,
            eng::sequence(eng::easeBackOut(eng::scaleTo(0.5f, 0.9f)), eng::easeBackIn(eng::scaleTo(0.5f, 1.0f))));
    for (int k = 1; k <= 11; ++k) {
        v9Toys[k] = AddSprite(mapStrip, Numbered("LS_V9_Toys_%d.png", k), kV9Toys[k - 1]);
        // The delays make the blink run through the toys as a wave at first. Since each round
        // includes its delay, 0.7 s for toy 1 and 1.7 s for toy 11, the wave soon breaks up.
        Forever(v9Toys[k], eng::sequence(eng::delay(k * 0.1f), Blink()));
    }
}

void LevelScreen::CreateVignette10() {
    for (int k = 1; k <= 7; ++k) {
        v10Bottles[k] = AddSprite(mapStrip, Numbered("LS_V10_Bottols_%d.png", k), kV10Bottles[k - 1]);
        Forever(v10Bottles[k], eng::sequence(eng::delay(k * 0.1f), Blink()));
    }
    // Both machine pictures lie on the same point at the same z. The candy animation and the candy
    // are added after them.
    for (int k = 1; k <= 2; ++k)
        v10CandyMachine[k] = AddSprite(mapStrip, Numbered("LS_V10_candyMachine_%d.png", k), kV10CandyMachine);
    v10CandyAnim = AddSprite(mapStrip, "LS_V10_candy_Anim_1.png", kV10CandyAnim);
    Forever(v10CandyAnim, eng::animate(Frames("LS_V10_candy_Anim_%d.png", 1, kV10CandyAnimFrames, 0.1f)));
    v10Candy = AddSprite(mapStrip, "LS_V10_Candy.png", kV10Candy);
    // Absolute moves, unlike the moveBy used elsewhere, so the path cannot drift. A round takes 4
    // s.
    Forever(v10Candy, eng::sequence(eng::moveTo(1, kV10CandyFloat[0]), eng::moveTo(1, kV10CandyFloat[1]),
                                    eng::moveTo(1, kV10CandyFloat[2]), eng::moveTo(1, kV10CandyFloat[3])));
}

// --- 5. the entry scroll ------------------------------------------------------------------
// From the main menu the whole map passes by once, right end to left end;
// back from a level it shows the vignette that was played.

void LevelScreen::StartEntryScroll(bool fromLevel) {
    if (fromLevel) {
        // The flag counts for one opening only. Left set, the next visit from the main menu would
        // skip the scroll and jump to the old level.
        isComeFromLevel = false;
        mapStrip->setPositionX(GetLevelPos);
        return;
    }
    // The jump to the right end must come before the action, which starts from wherever the strip
    // is. The move then takes 3 s to reach the left end and keeps the strip's y.
    mapStrip->setPositionX(kStripRightEnd);
    mapStrip->runAction(eng::moveTo(kEntryScrollSeconds, {kStripLeftEnd, mapStrip->position().y}));
}

// --- 6. state dump and scene creation -------------------------------------------------------

void LevelScreen::inspect(eng::Inspector& out) const {
    out.node("homeButton", homeButton);
    out.node("mapStrip", mapStrip);
    // Arrays filled from index 1 go through nodesFrom1, those filled from 0 through nodes. A new
    // array has to use the call that matches its loop.
    out.nodesFrom1("backgrounds", backgrounds);
    out.nodesFrom1("trees", trees);
    out.nodes("levelHitAreas", levelHitAreas);
    out.nodes("levelBoards", levelBoards);
    out.nodes("levelMarks", levelMarks);
    out.node("playParticle", playParticle);
    out.node("bgParticle", bgParticle);
    out.node("blackPart", blackPart);

    out.nodesFrom1("v1Dustbin", v1Dustbin);
    out.nodesFrom1("v1DustbinItems", v1DustbinItems);
    out.node("v1Machine", v1Machine);
    out.node("v1Magnifier", v1Magnifier);
    out.node("v1Mop", v1Mop);
    out.nodesFrom1("v1WaterDall", v1WaterDall);
    out.node("v1WaterParticle", v1WaterParticle);
    out.node("v1WaterItem", v1WaterItem);
    out.nodesFrom1("v2KitchenItems", v2KitchenItems);
    out.nodesFrom1("v2DustItems", v2DustItems);
    out.nodesFrom1("v3Dustbin", v3Dustbin);
    out.nodesFrom1("v3DustbinItems", v3DustbinItems);
    out.nodesFrom1("v3Items", v3Items);
    out.node("v3FridgeDoor", v3FridgeDoor);
    out.nodesFrom1("v4ToiletItems", v4ToiletItems);
    out.node("v4DustParticle", v4DustParticle);
    out.nodesFrom1("v5Toys", v5Toys);
    out.nodesFrom1("v6WashPlates", v6WashPlates);
    out.nodesFrom1("v6DustPlates", v6DustPlates);
    out.nodesFrom1("v7Dishes", v7Dishes);
    out.nodesFrom1("v7Glasses", v7Glasses);
    out.node("v7Food", v7Food);
    out.node("v7Spoon", v7Spoon);
    out.nodesFrom1("v8Balloons", v8Balloons);
    out.node("v9ToyLabel", v9ToyLabel);
    out.nodesFrom1("v9Toys", v9Toys);
    out.nodesFrom1("v10Bottles", v10Bottles);
    out.nodesFrom1("v10CandyMachine", v10CandyMachine);
    out.node("v10CandyAnim", v10CandyAnim);
    out.node("v10Candy", v10Candy);

    // Listed in every dump, whether or not init opened the popup.
    out.node("ratePopupLayer", ratePopupLayer);
    out.node("rateBackdrop", rateBackdrop);
    out.node("ratePanel", ratePanel);
    out.node("rateNowButton", rateNowButton);
    out.node("rateLaterButton", rateLaterButton);

    out.point("touchStart", touchStart);
    out.point("touchPoint", touchPoint);
    out.boolean("ratePopupOpen", ratePopupOpen);
}

eng::Scene* LevelScreen::createScene() {
    eng::Scene* scene = eng::Scene::create();
    // If createLayer gives back null, the caller still receives a scene, only without the map in
    // it.
    if (LevelScreen* layer = eng::createLayer<LevelScreen>()) scene->addChild(layer);
    return scene;
}
