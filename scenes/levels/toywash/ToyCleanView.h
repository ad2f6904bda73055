// ToyCleanView: level 5, the toy shelf. Eighteen toys in six groups of three
// stand on three shelves; one toy of each group is dirty. A tap on a dirty toy
// flies it into the washing popup, where it is washed in four steps:
//
//   step 1  soap bottle   poured once it meets the big toy     (ToyCleanViewTools.cpp)
//   step 2  hand          155 rubs inside the toy, 155 bubbles (ToyCleanViewTools.cpp)
//   step 3  shower        every bubble rinsed                  (ToyCleanViewTools.cpp)
//   step 4  towel         every water drop dried               (ToyCleanViewTools.cpp)
//   then    the clean toy flies home; the sixth one completes  (ToyCleanView.cpp)
//
// Flags kept on the nodes themselves:
//   popupTools, rubHand  opacity 255 ready to be picked, 254 not (in use,
//                        travelling, or done); tag 1 while a finger drags it
//   shelfDirt            visible: the toy under it can be chosen
//   bubbles              visible: not yet rinsed
//   waterDrops           visible in the shown part of their loop: can be dried
// Lock nodes: `background` (one rub per 0.1 s, the towel's 0.79 s sound),
// `probe` (the rub sound at most every 1.28 s), `toolDish` (no pick while it
// moves).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Types.h"
#include "game/Globals.h"
#include "scenes/levels/frame/LevelFrame.h"

class ToyCleanView : public LevelFrame {
public:
    ToyCleanView() : LevelFrame(kFrame) {}
    std::string_view className() const override { return "ToyCleanView"; }
    void inspect(eng::Inspector& out) const override;

    static constexpr int kGroups = 6;
    static constexpr int kToysPerGroup = 3;
    static constexpr int kMaxDrops = 26;

    // The order of the toy pictures: toyOrder shuffled by Fisher-Yates with the
    // minimal standard generator seeded with `seed`, j = next() % left.
    static void ShuffleToyOrder(int (&order)[kGroups], uint32_t seed);

    // --- members -------------------------------------------------------------
    int toyOrder[kGroups] = {};       // group i shows toy picture toyOrder[i]
    int groupIndex = 0;               // 0 to 5, the group being washed
    int choiceIndex = 0;              // 1 to 3, its toy being washed
    int toolIndex = 0;                // 1 soap bottle, 2 shower, 3 towel
    int bubbleCount = 0;              // bubbles made by the hand
    int wipedCount = 0;               // bubbles rinsed or drops dried
    int dropCount = 0;                // water drops of the current toy
    int cleanedCount = 0;             // toys washed so far
    bool popupOpen = false;           // touches go to the popup
    eng::Vec2 shelfHomes[kGroups][kToysPerGroup + 1] = {};  // [i][1..3]; [i][0] unused
    eng::Vec2 toolSlots[3 + 1] = {};                        // 1-based; [0] unused

    eng::Sprite* background = nullptr;
    eng::Sprite* shelfTable = nullptr;
    eng::Sprite* shelfToys[kGroups][kToysPerGroup + 1] = {};  // [i][1..3]
    eng::Sprite* shelfDirt[kGroups][kToysPerGroup + 1] = {};  // [i][1..3], children of the toys

    // the washing popup (made by CreateCleanPopup)
    eng::Sprite* dimmer = nullptr;
    eng::Sprite* bigToy = nullptr;
    eng::Sprite* bigToyDirt = nullptr;
    eng::Sprite* soapPuddle = nullptr;
    eng::Sprite* toolDish = nullptr;
    eng::Sprite* popupTools[3 + 1] = {};  // 1 soap bottle, 2 shower, 3 towel
    eng::ParticleSystem* showerSpray = nullptr;
    eng::Sprite* rubHand = nullptr;
    eng::Sprite* probe = nullptr;
    eng::Sprite* waterDrops[kMaxDrops + 1] = {};  // 1 to dropCount
    std::vector<eng::Sprite*> bubbles;            // bubbles[k - 1] is tagged 1000 + k

private:
    static constexpr Params kFrame{.particleZ = 30, .completionFlag = &isToyViewComplete};

    // --- set-up (ToyCleanView.cpp) --------------------------------------------------
    void SetCounters() override;
    void CreateBackground() override;
    void CreatePlayNodes() override;
    void CreateShelf();
    void CreateCleanPopup();

    // --- touch handlers (ToyCleanView.cpp) ----------------------------------------------
    void onTouchBegan(eng::Vec2 location) override;
    void onTouchMoved(eng::Vec2 location) override;
    void onTouchEnded(eng::Vec2 location) override;

    // --- the shelf and the popup (ToyCleanView.cpp) -----------------------------------
    bool ChooseToy(eng::Vec2 location);
    void CleanPopupOpn();
    void MakeWaterDrops();
    void ToolCome();
    void ResetCleanPopup();
    void ReturnToy();
    void ClosePopup();

    // --- the four steps (ToyCleanViewTools.cpp) --------------------------------------
    bool PickTool(eng::Vec2 location);
    bool PickHand(eng::Vec2 location);
    void SoapMove(eng::Vec2 location);
    void PourSoap();
    void RubMove(eng::Vec2 location);
    void RubDone();
    void ShowerMove(eng::Vec2 location);
    void TowelMove(eng::Vec2 location);
    void ReleaseTool();
    void ReleaseHand();
    void HandComes();

    // --- helpers -----------------------------------------------------------------------
    eng::Sprite* CurrentTool() const;
    void StartPulse(eng::Node* node);
    unsigned showerSound_ = 0;  // the looped "shower.mp3" while the shower is held
};
