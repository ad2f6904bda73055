// KitchenClean_View, part three: the tool tray (stage 4) and the end of the
// level. The spray lays foam on the three spray stains, a towel wipes it away,
// the sponge lays foam on the five soap stains, a second towel wipes that.
//
//   1. tables
//   2. picking a tool
//   3. moving it: the foam tools, the towels
//   4. releasing it early
//   5. ToolComplete() and the completion
#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Widgets.h"
#include "game/Globals.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/kitchen/KitchenClean_View.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. tables -----------------------------------------------------------------------

// A foam tool's stains, by tool (1 spray, 3 sponge).
struct FoamRule {
    int stains;          // how many
    int doneLevel;       // a stain at this opacity is done
    int finishLevel;     // a stain below this finishes on the next contact
    int step;            // opacity lost per foam step
    int bubbleTags;      // a bubble's tag is this + foamCount
    eng::Vec2 reach;     // the probe from the game point
};
constexpr FoamRule kSprayRule{3, 97, 101, 4, 1000, {-50, 65}};
constexpr FoamRule kSpongeRule{5, 93, 96, 8, 2000, {0, 0}};

// The rings shown when a tool is picked: on stains whose opacity is at least
// `least`, raised by `lift`.
constexpr int kSprayRingLeast = 98;
constexpr int kSoapRingLeast = 94;
constexpr int kTowelRingLeast = 10;
constexpr eng::Vec2 kRingLift{0, 35};

constexpr float kProbeScaleHeld = 0.7f;
constexpr int kHeldZ = 5;
constexpr int kRestZ = 1;
constexpr float kFoamLock = 0.1f;
constexpr float kStainFade = 1.f;
constexpr float kSlide = 500.f;
constexpr float kTrayWait = 0.5f;
constexpr float kTrayMove = 0.5f;
constexpr float kCompleteWait = 0.5f;

eng::Vec2 Inset(float fx, float fy) { return {fx * LongdeviceScaleXDiff, fy * LongdeviceScaleYDiff}; }

eng::ActionPtr ToolPulse() {
    return eng::repeatForever(eng::sequence(eng::scaleTo(0.5f, 0.9f), eng::scaleTo(0.5f, 1.f)));
}

}  // namespace

// --- 2. picking a tool ----------------------------------------------------------------

bool KitchenClean_View::PickTool() {
    for (int k = 1; k <= 4; ++k) {
        eng::Sprite* tool = trayTools[k];
        if (!tool->boundingBox().containsPoint(touchPoint) || tool->opacity() != kReady) continue;

        TapSound();
        toolIndex = k;
        probe->setScale(kProbeScaleHeld);
        reorderChild(tool, kHeldZ);
        tool->setTag(1);
        tool->stopAllActions();
        switch (k) {
            case 1:
                tool->setTexture("Cleaning_Use_Tool_1.png");
                waterSpray->resetSystem();
                PlayLoopedEffect("Spray.mp3");
                for (int s = 1; s <= 3; ++s)
                    if (sprayStains[s]->opacity() >= kSprayRingLeast)
                        ShowIndicatorAt(s, sprayStains[s]->position() + kRingLift);
                break;
            case 2:
                tool->setTexture("Cleaning_Use_Tool_2.png");
                PlayLoopedEffect("HV_towel.mp3");
                for (int s = 1; s <= 3; ++s)
                    if (sprayStains[s]->opacity() >= kTowelRingLeast)
                        ShowIndicatorAt(s, sprayStains[s]->position() + kRingLift);
                break;
            case 3:
                tool->setTexture("Cleaning_Use_Tool_3.png");
                spongeFoam->resetSystem();
                PlayLoopedEffect("Mask Spread.mp3");
                for (int s = 1; s <= 5; ++s)
                    if (soapStains[s]->opacity() >= kSoapRingLeast) ShowIndicatorAt(s, soapStains[s]->position());
                break;
            default:
                tool->setTexture("Cleaning_Use_Tool_2.png");
                PlayLoopedEffect("HV_towel.mp3");
                for (int s = 1; s <= 5; ++s)
                    if (soapStains[s]->opacity() >= kTowelRingLeast)
                        ShowIndicatorAt(s, soapStains[s]->position() + kRingLift);
                break;
        }
        return true;
    }
    return false;
}

// --- 3. moving a tool -------------------------------------------------------------------

void KitchenClean_View::MoveTool(eng::Vec2 location) {
    CurrentTool()->setPosition(touchPoint);
    if (toolIndex == 1 || toolIndex == 3) {
        probe->setPosition(location + (toolIndex == 1 ? kSprayRule : kSpongeRule).reach);
        MoveFoamTool();
    } else {
        probe->setPosition(location);
        MoveTowel();
    }
}

void KitchenClean_View::MoveFoamTool() {
    const FoamRule& rule = toolIndex == 1 ? kSprayRule : kSpongeRule;
    eng::Sprite* const* stains = toolIndex == 1 ? sprayStains : soapStains;
    for (int k = 1; k <= rule.stains; ++k) {
        eng::Sprite* stain = stains[k];
        if (!probe->boundingBox().intersectsRect(stain->boundingBox()) || stain->opacity() <= rule.doneLevel) continue;

        HideIndicator(k);
        if (stain->opacity() < rule.finishLevel) {
            // This stain is done.
            stain->setOpacity(uint8_t(rule.doneLevel));
            RewardStep(stain->position() + Inset(3, 3));
            Random_Vocal();
            bool allDone = true;
            for (int s = 1; s <= rule.stains; ++s) allDone = allDone && stains[s]->opacity() == rule.doneLevel;
            if (!allDone) continue;

            // So is the tool.
            if (toolIndex == 3) spongeFoam->stop();
            for (int s = 1; s <= rule.stains; ++s) stains[s]->runAction(eng::fadeTo(kStainFade, 0));
            StopAllEffects();
            RewardStep(stain->position() + Inset(3, 3));
            Random_Vocal();
            const int tool = toolIndex;
            ToolComplete();
            if (tool == 1) waterSpray->stop();
            continue;
        }

        // A foam step, at most one each 0.1 s over all the stains.
        if (Busy(background)) continue;
        stain->setOpacity(uint8_t(stain->opacity() - rule.step));
        ++foamCount;
        background->runAction(eng::delay(kFoamLock));
        eng::Sprite* bubble = eng::Sprite::create("Clean_Single_Bubble.png");
        bubble->setScale(0.f);
        bubble->setPosition(probe->position());
        gameLayer->addChild(bubble, 0, rule.bubbleTags + foamCount);
        bubble->runAction(eng::repeatForever(eng::sequence(eng::scaleTo(0.5f, 0.8f), eng::scaleTo(0.5f, 0.9f))));
    }
}

void KitchenClean_View::MoveTowel() {
    if (foamCount < 1) return;
    const int firstTag = toolIndex == 2 ? 1001 : 2001;
    const eng::Rect wipe = probe->boundingBox();
    for (int i = 0; i < foamCount; ++i) {
        eng::Node* bubble = gameLayer->childByTag(firstTag + i);
        if (!bubble || !bubble->isVisible() || !bubble->boundingBox().intersectsRect(wipe)) continue;
        bubble->setVisible(false);
        ++wipedCount;
    }
    if (wipedCount != foamCount) return;

    StopAllEffects();
    RewardStep(probe->position() + (toolIndex == 2 ? Inset(3, 0) : Inset(3, 3)));
    Random_Vocal();
    // The towel's tag is 0 before the counts start again: it completes once.
    ToolComplete();
    foamCount = 0;
    wipedCount = 0;
}

// --- 4. releasing a tool early ---------------------------------------------------------------

void KitchenClean_View::ReleaseTool() {
    eng::Sprite* tool = CurrentTool();
    if (toolIndex == 1) waterSpray->stop();
    if (toolIndex == 3) spongeFoam->stop();
    Hide_Round_Indication();
    probe->setScale(1.f);
    probe->setPosition(kParkingPoint);
    reorderChild(tool, kRestZ);
    StopAllEffects();
    TrayPicture(toolIndex);
    tool->setTag(0);
    tool->setPosition(toolSlots[toolIndex]);
    tool->runAction(ToolPulse());
}

// --- 5. ToolComplete and the completion ---------------------------------------------------------

void KitchenClean_View::ToolComplete() {
    eng::Sprite* tool = CurrentTool();
    tool->setTag(0);
    tool->setOpacity(kDone);
    reorderChild(tool, kRestZ);
    tool->setPosition(toolSlots[toolIndex]);
    TrayPicture(toolIndex);

    for (eng::Sprite* part : {trayBack, trayFront})
        part->runAction(eng::sequence(eng::delay(kTrayWait), eng::easeBackOut(eng::moveBy(kTrayMove, {kSlide, 0}))));
    tool->runAction(eng::sequence(eng::delay(kTrayWait), eng::easeBackOut(eng::moveBy(kTrayMove, {kSlide, 0})),
                                  eng::callFunc([this] {
                                      if (toolIndex != 4) {
                                          ++toolIndex;
                                          ToolCome(4);
                                          return;
                                      }
                                      background->runAction(eng::sequence(
                                          eng::delay(kCompleteWait), eng::callFunc([this] { LevelComplete(true); })));
                                  })));
}

void KitchenClean_View::TrayPicture(int k) {
    trayTools[k]->setTexture(k == 4 ? std::string("Cleaning_Panel_Tool_2.png") : Numbered("Cleaning_Panel_Tool_%d.png", k));
}
