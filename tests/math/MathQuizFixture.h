#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/MathTemplates.h"
#include "assist/TimeCounter.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "levels/LifeCounter.h"
#include "levels/PlayerPrefsManager.h"
#include "math/Choices.h"
#include "math/MathBoardCompleteUI.h"
#include "math/MathBoardUI.h"
#include "math/MathGameBoard.h"
#include "support/TestEngine.h"

// A home scene with the progress store, lives and the seconds clock, and the math templates, as the game
// has them when the level map opens the quiz.
class MathQuizTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::registerMathTemplates(test.engine().resources());
        test.engine().scenes().add(0, "Home", [](engine::World& world) { world.createObject("LevelMap"); });
        test.engine().scenes().loadNow(0);
        auto services = test.world().createObject("Services");
        services->addComponent<PlayerPrefsManager>();
        services->addComponent<LifeCounter>();
        services->addComponent<TimeCounter>();
    }

    // The won quiz's screen as the quiz opens it, handed the run's clock and lives.
    engine::Ref<engine::SceneObject> openRewards() {
        auto screen = test.engine().resources().instantiate("MathBoardComplete");
        if (auto complete =
                screen ? screen->getComponent<MathBoardCompleteUI>() : engine::Ref<MathBoardCompleteUI>()) {
            complete->setRun(TimeCounter::getInstance(), LifeCounter::getInstance());
        }
        return screen;
    }

    // Opens the quiz and lets it start, as the first frame after its creation does.
    MathGameBoard& openQuiz() {
        app::openMathQuiz(test.engine());
        test.step();
        auto quiz = test.world().findComponent<MathGameBoard>();
        EXPECT_TRUE(quiz);
        return *quiz;
    }

    // The answer button at position 0 to 2, in the order of the choices.
    Choices& choice(int index) {
        auto ui = test.world().findComponent<MathBoardUI>();
        EXPECT_TRUE(ui);
        return *ui->choices.at(static_cast<std::size_t>(index));
    }
    engine::Vec2 where(Choices& button) { return button.object().position().xy(); }
    Choices& correctChoice() {
        for (int i = 0; i < 3; ++i) {
            if (choice(i).isCorrect()) {
                return choice(i);
            }
        }
        ADD_FAILURE() << "no answer button holds the correct answer";
        return choice(0);
    }
    Choices& wrongChoice() { return choice(choice(0).isCorrect() ? 1 : 0); }

    std::string labelText(const std::string& name) {
        auto object = test.world().find(name);
        if (!object) {
            return "<no " + name + ">";
        }
        auto label = object->getComponent<engine::Label>();
        return label ? label->text : "<no label>";
    }
    bool quizRunning() { return static_cast<bool>(test.world().findComponent<MathGameBoard>()); }
    // Steps until the quiz has ended; false if it ran on.
    bool finishQuiz() {
        return test.stepUntil([this] { return !quizRunning(); }, 62 * 60);
    }
    // Taps the button of the named object under the given screen.
    void tapButton(const std::string& screen, const std::string& button) {
        auto root = test.world().find(screen);
        ASSERT_TRUE(root) << screen;
        auto target = root->findDescendant(button);
        ASSERT_TRUE(target) << button;
        test.tap(target->position().xy());
    }

    // Answers correctly, waits for the next question, and so on.
    void answerCorrectly(int times) {
        for (int i = 0; i < times; ++i) {
            test.tap(where(correctChoice()));
            test.stepSeconds(Choices::kSecondsBeforeNextQuestion + 0.05f);
        }
    }

    testing_support::TestEngine test{7};
};
