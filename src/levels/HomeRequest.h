#pragma once

// What the home scene is asked to open as it loads, carried by the scene load itself: nothing (the main
// panel shows), the math quiz, or a level on the map (the head walks to it and opens it). The values are the
// ones a result screen asks for: -2 nothing, -1 the math quiz, n of 0 or more level n.
struct HomeRequest {
    static constexpr int kNothing = -2;
    static constexpr int kMathQuiz = -1;

    int levelToLoadFromGameComplete = kNothing;

    static HomeRequest mathQuiz() { return HomeRequest{kMathQuiz}; }
    static HomeRequest level(int levelNumber) { return HomeRequest{levelNumber}; }
};
