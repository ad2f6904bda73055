// The probe's scenes: what they record, and the few things they do on a touch
// (sounds, a URL, host calls, a fade) so each runner command has an effect to check.
#include "tests/scenarios/runner/probe/ProbeScene.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Events.h"
#include "engine/Inspector.h"
#include "engine/Platform.h"
#include "engine/Registry.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

namespace probe {

namespace {

constexpr eng::Vec2 kCorner(300, 100);  // `path` tests pass through it
constexpr eng::Size kSwatch(120, 80);
constexpr eng::Vec2 kSwatchAt(400, 200);

// Gives every layer type a plain function that the registry can store. If createLayer returns
// null, the scene is still returned, only empty.
template <class T>
eng::Scene* makeScene() {
    eng::Scene* scene = eng::Scene::create();
    if (T* layer = eng::createLayer<T>()) scene->addChild(layer);
    return scene;
}

// Calls a host method if it exists and otherwise does nothing, so the scenes also run without a
// host. The signature is in JNI form and picks the call: "()V" has ')' at index 1 and 'V' at index
// 2 and goes out without arguments. Anything else is sent as a void method taking one int, with 0,
// so pass only "()V" or "(I)V".
void callHost(const char* name, const char* signature) {
    eng::HostActivity* host = eng::Director::instance().services().host;
    if (!host || !host->hasMethod(name, signature)) return;
    if (signature[2] == 'V' && signature[1] == ')') host->callVoid(name);
    else host->callVoidInt(name, 0);
}

}  // namespace

// Must run before a scene is asked for by name; ProbeOther looks up "ProbeScene" this way when it
// is touched.
void registerScenes() {
    eng::SceneRegistry::add("ProbeScene", makeScene<ProbeScene>);
    eng::SceneRegistry::add("ProbeOther", makeScene<ProbeOther>);
}

bool ProbeScene::init() {
    if (!Layer::init()) return false;
    eng::Sprite* sprite = eng::Sprite::create();
    sprite->setContentSize({50, 40});
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(100, 200);
    sprite->setScale(2.f, 1.5f);
    sprite->setRotation(30);
    sprite->setTag(7);
    sprite->setColor({10, 20, 30});
    sprite->setOpacity(254);
    addChild(sprite, 3);
    box = sprite;

    hidden = eng::Node::create();
    hidden->setVisible(false);
    addChild(hidden);

    // A swatch of colour under the box (which has no picture), so that a shot
    // of the frame has something to show.
    eng::RenderTexture* swatch = eng::RenderTexture::create(int(kSwatch.width), int(kSwatch.height));
    swatch->setPosition(kSwatchAt);
    swatch->clear(0.9f, 0.5f, 0.1f, 1.f);
    addChild(swatch);

    mover = eng::Node::create();
    mover->setPosition(10, 10);
    // As a child of the box, mover works in the box's coordinates. Its move from (10, 10) to (110,
    // 10) is therefore doubled in length and turned by the box's scale and rotation.
    box->addChild(mover);
    mover->runAction(eng::moveBy(1.f, {100, 0}));

    eng::TouchListener touches;
    touches.onTouchBegan = [this](eng::Touch* t) { began(*t); return true; };
    touches.onTouchMoved = [this](eng::Touch* t) { moved(*t); };
    touches.onTouchEnded = [this](eng::Touch* t) { ended(*t); };
    eng::Director::instance().eventDispatcher().addTouchListener(this, touches);
    eng::KeyListener keys;
    // Other keys are ignored, so the two counters speak for Back alone.
    keys.onKeyPressed = [this](eng::KeyCode k) { if (k == eng::KeyCode::Back) ++backPressed; };
    keys.onKeyReleased = [this](eng::KeyCode k) { if (k == eng::KeyCode::Back) backReleased(); };
    eng::Director::instance().eventDispatcher().addKeyListener(this, keys);
    scheduleUpdate();
    return true;
}

// The frame count doubles as the clock for touches: each handler stores its current value, so
// endedFrame - beganFrame tells how many updates a touch lasted.
void ProbeScene::update(float dt) {
    ++frames;
    elapsed += dt;
}

void ProbeScene::began(const eng::Touch& t) {
    ++beganCount;
    beganFrame = frames;
    lastBegan = t.location();
    lastPixels = t.locationInView();
    // A set of ids, so a repeated id counts once. ended removes the id, while maxActive keeps the
    // largest number of fingers held at once.
    active.insert(t.id());
    maxActive = std::max(maxActive, int(active.size()));
}

void ProbeScene::moved(const eng::Touch& t) {
    ++movedCount;
    lastMoveFrame = frames;
    lastMoved = t.location();
    // Only a move that lands on the corner counts, not a segment that passes between two moves.
    // The small tolerance absorbs float conversion, and the flag is never cleared again.
    if (t.location().distance(kCorner) < 0.01f) cornerHit = true;
}

void ProbeScene::ended(const eng::Touch& t) {
    ++endedCount;
    endedFrame = frames;
    lastEnded = t.location();
    active.erase(t.id());
    eng::Director& director = eng::Director::instance();
    // Played for every touch that ends. The four corner tests below exclude one another, so a
    // touch adds at most one more effect: (10, 600) opens the URL, (1100, 600) plays the sound a
    // second time with its flag set.
    director.audio().playEffect("probe.mp3");
    const eng::Vec2 p = t.location();
    if (p.x < 50 && p.y > 590) director.openURL("https://example.org/probe");
    if (p.x > 1086 && p.y < 50) callHost("callShare", "()V");
    if (p.x > 1086 && p.y > 590) director.audio().playEffect("probe.mp3", true);
    if (p.x < 50 && p.y < 50) director.audio().playEffect("nothing-here.mp3");
}

void ProbeScene::backReleased() {
    ++backReleasedCount;
    eng::HostActivity* host = eng::Director::instance().services().host;
    // Worked out afresh on each release. The order matters: the host pointer is tested first, then
    // the method, and only then is it called, so a missing host or method gives false.
    online = host && host->hasMethod("NetworkisConnected", "()Z") && host->callBool("NetworkisConnected");
    callHost("AlertDialougeBox", "(I)V");
}

void ProbeScene::inspect(eng::Inspector& out) const {
    out.node("box", box);
    out.node("hidden", hidden);
    out.node("mover", mover);
    // Always null, so the report also contains a node entry that has no node.
    out.node("nothing", nullptr);
    out.number("frames", frames);
    out.number("elapsed", elapsed);
    out.number("began", beganCount);
    out.number("moved", movedCount);
    out.number("ended", endedCount);
    out.number("backPressed", backPressed);
    out.number("backReleased", backReleasedCount);
    out.number("beganFrame", beganFrame);
    out.number("lastMoveFrame", lastMoveFrame);
    out.number("endedFrame", endedFrame);
    out.point("lastBegan", lastBegan);
    out.point("lastMoved", lastMoved);
    out.point("lastEnded", lastEnded);
    out.point("lastPixels", lastPixels);
    out.boolean("cornerHit", cornerHit);
    out.number("maxActive", maxActive);
    out.boolean("online", online);
    out.text("title", "probe");
}

bool ProbeOther::init() {
    if (!Layer::init()) return false;
    eng::TouchListener touches;
    touches.onTouchBegan = [](eng::Touch*) {
        eng::Director& d = eng::Director::instance();
        // The fade lasts a second, and without this check a second touch during it would start
        // another replacement. The scene is created anew, so its counters start from their
        // defaults.
        if (!d.isTransitioning()) d.replaceSceneWithFade(eng::SceneRegistry::create("ProbeScene"), 1.f);
        return true;
    };
    eng::Director::instance().eventDispatcher().addTouchListener(this, touches);
    return true;
}

}  // namespace probe
