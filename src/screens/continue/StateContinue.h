#pragma once

#include <cstdint>
#include <string>

#include "engine/Routine.h"
#include "screens/GameState.h"

namespace engine {
class Button;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class IconView;
class MessageLine;

// The "Continue" screen: after a lost run, one rewarded video keeps the same board going.
// A ring fills and a number counts down on real time; time up or a decline lead to "End".
// A video that cannot play or is not watched to the end says so, and the offer stays
// open while its countdown runs on.
class StateContinue : public GameState {
public:
    engine::Button* noThanksBtn = nullptr;
    float defaultTimeToEnd = 6;
    float defaultTimeToNoThanks = 2;
    engine::UIImage* imgPlayOn = nullptr;
    IconView* imgVideo = nullptr;
    engine::UIImage* imgBackwardCircle = nullptr;
    engine::UIImage* imgSmallBackwardCircle = nullptr;
    engine::UIImage* imgTimeCircle = nullptr;
    engine::UILabel* txtTime = nullptr;
    engine::UILabel* txtNoThanks = nullptr;
    engine::UILabel* txtContinue = nullptr;
    engine::UILabel* txtPlayOn = nullptr;
    engine::UIImage* imgDim = nullptr;  // the layer over the board
    MessageLine* message = nullptr;     // what became of a video that paid nothing

    void OnEnter(bool isAnim = true) override;
    void UpdateTheme() override;
    void Update() override;
    // The clock ring fills frame by frame while the count runs.
    int64_t WakeInMicros(const engine::TimeState&) const override {
        return startCount ? 0 : engine::NO_WAKE;
    }

    // Raised by the "In" animation.
    void StartCount();
    void OnPlayOnClicked();
    void OnNothanksClicked();
    // As the decline, once it can be pressed.
    void OnKeyBack() override;

    float TimeCounter() const { return static_cast<float>(countedMicros) * 1e-6f; }
    bool IsCounting() const { return startCount; }
    int CurrentTime() const { return currentTime; }
    bool IsWaitingForVideo() const { return waitingForVideo; }

private:
    engine::Routine C_HeartBeat();
    void Beat(float scale, float seconds);
    void OnVideoClosed(bool watched);
    // The offer stays: the countdown goes on from where the video stopped it.
    void KeepOffer(const char* why);
    void ToEnd();
    // The manager drops requests during a switch; this one is kept until it is free.
    void Request(const std::string& name);
    engine::Routine C_RequestWhenFree(std::string name);
    void FadeOutNoThanks();
    void SetNoThanksInteractable(bool value);
    int LastNumber() const;

    // Whole microseconds of real time, so each second of the count ends on an exact frame.
    int64_t countedMicros = 0;
    bool startCount = false;
    int currentTime = 5;
    bool waitingForVideo = false;
    engine::RoutineHandle heartBeat;
};

}  // namespace blendrix
