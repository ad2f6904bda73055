// NativeBridge: typed access to the settings store (every write flushes), the
// view-scale squeeze the host asks for while it shows a banner, and the two
// audio switches used around advertisements. A process-wide singleton.
#pragma once

#include <string>

#include "engine/Node.h"

class NativeBridge : public eng::Layer {
public:
    static NativeBridge* getInstance();
    bool init() override;

    void SetUserDefaultInt(std::string key, int value);
    void SetUserDefaultBool(std::string key, bool value);
    void SetUserDefaultFloat(std::string key, float value);
    int GetUserDefaultInt(std::string key);
    bool GetUserDefaultBool(std::string key);
    float GetUserDefaultFloat(std::string key);

    void GameAdsScaleSet(float scale, int mode);
    void resetGameAdsScale();

    void SoundOn();
    void SoundOff();

    std::string_view className() const override { return "NativeBridge"; }

    // Settings that belong together written as one: while a batch is open the
    // setters store their values without flushing, and the store is flushed
    // once when the outermost batch closes, so a kill at any moment leaves all
    // of them or none.
    class WriteTogether {
    public:
        WriteTogether();
        ~WriteTogether();
        WriteTogether(const WriteTogether&) = delete;
        WriteTogether& operator=(const WriteTogether&) = delete;
    };

private:
    static void flushUnlessBatched();
    static int openBatches_;
};
