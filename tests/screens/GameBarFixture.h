/*
 * Builds the whole game scene for a test, keeps a pointer to its top bar and offers helpers that
 * read the bar's pieces. Build or Launch must come first, since bar() follows a pointer that is
 * null until then. Each Build replaces the scene and that pointer, so pointers to pieces must be
 * fetched again afterwards.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "data/Wallet.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ColorContrast.h"
#include "framework/ScreenName.h"
#include "presentation/SkinManager.h"
#include "screens/GameState.h"
#include "screens/StateManager.h"
#include "screens/gamebar/GameBarBuilder.h"
#include "screens/gamebar/GameBarController.h"
#include "screens/gamebar/PreviewText.h"
#include "support/GameFixture.h"
#include "ui/ScreenKit.h"

namespace blendrix {

// The game scene with its top bar, and what the bar's tests look at.
class GameBarTest : public GameFixture {
protected:
    // The game scene as the game builds it; no frame has run yet.
    void Build(bool tutorialDone = true) {
        // Stored before the scene is built, so that the bar finds the flag from its start.
        store.SetInt("finishTutorial", tutorialDone ? 1 : 0);
        eng->SetScene(BuildGameScene(templates, tutorialHand.get(), skins));
        bar_ = StateManager::instance()->gameBarController;
        // A failure here leaves only Build; Launch would still go on to run its frames.
        ASSERT_NE(bar_, nullptr) << "the scene builder makes the bar";
    }
    // Built, started and settled: the start-up slides are over.
    void Launch(bool tutorialDone = true) {
        Build(tutorialDone);
        Frames(1);
        Wait(0.6);
    }

    GameBarController& bar() { return *bar_; }
    StateManager& sm() { return *StateManager::instance(); }
    GameState& Screen(const std::string& name) { return *sm().FindStateByName(name); }
    void SetCurrent(const std::string& name) { sm().currentGameState = &Screen(name); }
    // What a press of the bar asked for: the screen requested, or nothing.
    std::optional<std::string> Requested(const std::function<void()>& press) {
        // The list of requests is never cleared here, so a press is judged by growth: from 3
        // entries to 4, the fourth is the answer; still 3, there was none.
        const size_t before = sm().RequestedStates().size();
        press();
        const auto& after = sm().RequestedStates();
        EXPECT_LE(after.size(), before + 1) << "at most one switch per press";
        if (after.size() == before)
            return std::nullopt;
        return after.back();
    }

    // Searches depth first, each child with all beneath it before the next sibling, and returns
    // the first match. The root's own name is not compared.
    static engine::GameObject* FindUnder(engine::Transform& root, const std::string& name) {
        for (engine::Transform* child : root.children()) {
            if (child->gameObject().name == name)
                return &child->gameObject();
            if (engine::GameObject* found = FindUnder(*child, name))
                return found;
        }
        return nullptr;
    }
    static bool Active(const engine::Component* c) { return c->gameObject().activeInHierarchy(); }
    // The buttons slide by their anchors: (1, 0.5) is off to the right and (0.5, 0.5) is home. The
    // comparison is exact, so a motion must end precisely on its target to count as at rest.
    static bool AtRest(const engine::RectTransform* r) {
        return r->gameObject().activeInHierarchy() && r->anchorMin == engine::Vec2(0.5f, 0.5f) &&
               r->anchorMax == engine::Vec2(0.5f, 0.5f) && r->transform().localScale.x == 1;
    }
    static bool Visible(const engine::Graphic* g) { return Active(g) && g->color.a == 1; }
    // An icon's opacity is read from its CanvasGroup, which it must have, and not from a colour.
    static bool Visible(IconView* icon) {
        return Active(icon) && icon->GetComponent<engine::CanvasGroup>()->alpha == 1;
    }
    // The score's crown is left out: the board's reset puts it away until a best is beaten.
    bool ScoreGroupVisible() {
        return Visible(bar().scoreText) && Visible(bar().bestText) && Visible(bar().crownBest);
    }
    bool ScoreGroupHidden() {
        return !Active(bar().scoreText) && !Active(bar().bestText) && !Active(bar().crownBest) &&
               !Active(bar().crownScore);
    }
    // The first label's colour, or the first image's when there are no labels, so the icon needs
    // at least one of them. Alpha is forced to 1 to keep a fade out of colour comparisons.
    static engine::Color Rgb(const IconView* icon) {
        const engine::Color c =
            icon->labels.empty() ? icon->images.front()->color : icon->labels.front()->color;
        return c.WithAlpha(1);
    }
    static float Scale(const engine::Component* c) { return c->transform().localScale.x; }
    const std::string& DiamondText() { return bar().txtDiamondValue->text; }
    const SkinProperty& skin() { return SkinManager::CurrentSkinProperty(); }

    // Borrowed from the current scene and set by Build.
    GameBarController* bar_ = nullptr;
};

}  // namespace blendrix
