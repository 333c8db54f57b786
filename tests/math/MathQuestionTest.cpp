/*
 * Checks the questions of MathGameBoard in two ways. kindOf parses a question's text, works the
 * answer out again and names its kind; the recipes repeat the random draws from a second generator
 * with the same seed and predict text and answer exactly. questionNo selects the kind and moves on
 * as the quiz makes questions, so tests that need a certain kind set it before each one.
 * randomQuestionGenerator returns the answer, while createQuestion also places it among three
 * choices.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/Random.h"
#include "math/MathQuizFixture.h"

namespace {

enum class Kind { SumOrMinus, Multiply, MultiOperand, Algebraic, Unknown };

// Recognises a question by its text and checks that its answer is right.
Kind kindOf(const std::string& text, int answer) {
    std::smatch m;
    // regex_match needs the whole text to fit, so spacing counts: the sum ends in "= ? " with a
    // space, the product in "=? ", and the bracketed form in "= ?" with none.
    if (std::regex_match(text, m, std::regex(R"((\d+)([+-])(\d+) = \? )"))) {
        const int a = std::stoi(m[1]), b = std::stoi(m[3]);
        EXPECT_EQ(answer, m[2] == "+" ? a + b : a - b) << text;
        EXPECT_LT(a, 100);
        EXPECT_LT(b, 100);
        return Kind::SumOrMinus;
    }
    if (std::regex_match(text, m, std::regex(R"((\d+)\*(\d) =\? )"))) {
        const int a = std::stoi(m[1]), b = std::stoi(m[2]);
        EXPECT_EQ(answer, a * b) << text;
        EXPECT_LT(a, 50);
        EXPECT_GE(b, 2);
        return Kind::Multiply;
    }
    if (std::regex_match(text, m, std::regex(R"(\((\d+)([+-])(\d+)\)\*(\d) = \?)"))) {
        const int a = std::stoi(m[1]), b = std::stoi(m[3]), c = std::stoi(m[4]);
        EXPECT_EQ(answer, m[2] == "+" ? c * (a + b) : c * (a - b)) << text;
        EXPECT_LT(a, 30);
        EXPECT_LT(b, 20);
        EXPECT_GE(c, 1);
        return Kind::MultiOperand;
    }
    // Here the answer is x, not the right-hand side, so it is put back into the equation: "3*x -
    // 10 = 5" with answer 5 gives 3 * 5 - 10 = 5. The right-hand side may be negative.
    if (std::regex_match(text, m, std::regex(R"((\d)\*x ([+-]) (\d+) = (-?\d+)\. Find x\.)"))) {
        const int a = std::stoi(m[1]), b = std::stoi(m[3]), rhs = std::stoi(m[4]);
        EXPECT_EQ(rhs, m[2] == "+" ? a * answer + b : a * answer - b) << text;
        EXPECT_GE(answer, 0);
        EXPECT_LT(answer, 30);
        EXPECT_LT(b, 80);
        return Kind::Algebraic;
    }
    ADD_FAILURE() << "not a quiz question: \"" << text << "\"";
    return Kind::Unknown;
}

struct KindByNumber {
    int questionNo;
    Kind kind;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test beside the one from MathQuizTest.
class QuestionKind : public MathQuizTest, public ::testing::WithParamInterface<KindByNumber> {};

TEST_P(QuestionKind, FollowsTheQuestionNumber) {
    MathGameBoard& quiz = openQuiz();
    for (int round = 0; round < 40; ++round) {
        quiz.questionNo = GetParam().questionNo;
        const int answer = quiz.randomQuestionGenerator();
        EXPECT_EQ(kindOf(quiz.getQuestionText(), answer), GetParam().kind) << quiz.getQuestionText();
    }
}

// The rows are the ends of each range: 1 to 2, 3 to 4, 5 to 7 and 8 to 11.
INSTANTIATE_TEST_SUITE_P(
    Numbers, QuestionKind,
    ::testing::Values(KindByNumber{1, Kind::SumOrMinus}, KindByNumber{2, Kind::SumOrMinus},
                      KindByNumber{3, Kind::Multiply}, KindByNumber{4, Kind::Multiply},
                      KindByNumber{5, Kind::MultiOperand}, KindByNumber{7, Kind::MultiOperand},
                      KindByNumber{8, Kind::Algebraic}, KindByNumber{11, Kind::Algebraic}));

// Equations do not return after number 11; 200 questions give each of the other three kinds room
// to come up.
TEST_F(MathQuizTest, FromTheTwelfthQuestionAnyOfTheFirstThreeKinds) {
    MathGameBoard& quiz = openQuiz();
    std::set<Kind> seen;
    for (int questionNo = 12; questionNo < 212; ++questionNo) {
        quiz.questionNo = questionNo;
        const int answer = quiz.randomQuestionGenerator();
        seen.insert(kindOf(quiz.getQuestionText(), answer));
    }
    EXPECT_EQ(seen, (std::set<Kind>{Kind::SumOrMinus, Kind::Multiply, Kind::MultiOperand}));
}

// The draws come from the engine's random numbers in the order each kind of question lists them.
struct Expected {
    std::string text;
    int answer;
};
using Recipe = Expected (*)(engine::Random&);

// Scales in float and cuts the fraction, so 100 with a draw of 0.257 gives 25. Doing this in
// double could round differently and miss the expected number.
int floorOf(engine::Random& random, int scale) {
    return static_cast<int>(static_cast<float>(scale) * random.fraction());
}
const char* sign(int s) {
    return s != 0 ? "+" : "-";
}

// Declarators in one declaration are initialised from left to right, which fixes the order of the
// draws. As arguments of one call the draws would have no fixed order.
Expected sumOrMinus(engine::Random& same) {
    const int a = floorOf(same, 100), b = floorOf(same, 100), s = floorOf(same, 2);
    return {std::to_string(a) + sign(s) + std::to_string(b) + " = ? ", s != 0 ? a + b : a - b};
}
// range leaves out its upper end, so the factor is 2 to 9, the single digit that kindOf expects.
Expected multiply(engine::Random& same) {
    const int a = floorOf(same, 50), b = same.range(2, 10);
    return {std::to_string(a) + "*" + std::to_string(b) + " =? ", a * b};
}
// The sign is drawn last although it stands second in the text.
Expected multiOperand(engine::Random& same) {
    const int a = floorOf(same, 30), b = floorOf(same, 20), c = same.range(1, 10), s = floorOf(same, 2);
    return {"(" + std::to_string(a) + sign(s) + std::to_string(b) + ")*" + std::to_string(c) + " = ?",
            s != 0 ? c * (a + b) : c * (a - b)};
}
// x is drawn first, and the right-hand side is worked out from it: x = 4, a = 3, b = 20 and minus
// give 12 - 20 = -8.
Expected algebraic(engine::Random& same) {
    const int x = floorOf(same, 30), a = same.range(1, 10), b = floorOf(same, 80), s = floorOf(same, 2);
    const int rhs = s != 0 ? a * x + b : a * x - b;
    return {std::to_string(a) + (s != 0 ? "*x + " : "*x - ") + std::to_string(b) + " = " +
                std::to_string(rhs) + ". Find x.",
            x};
}

struct DrawOrder {
    int questionNo;
    Recipe recipe;
};

class QuestionDraws : public MathQuizTest, public ::testing::WithParamInterface<DrawOrder> {};

TEST_P(QuestionDraws, ComeInTheirListedOrder) {
    MathGameBoard& quiz = openQuiz();
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // Seeding comes after openQuiz, whose first question has already used draws. From here
        // both generators run in step, provided the recipe makes the same draws in the same order.
        test.engine().random().seed(seed);
        engine::Random same(seed);
        quiz.questionNo = GetParam().questionNo;
        quiz.createQuestion();
        const Expected expected = GetParam().recipe(same);
        EXPECT_EQ(quiz.getQuestionText(), expected.text);
        EXPECT_EQ(quiz.getCorrectAnswerIndex(), floorOf(same, 3))
            << "the position is drawn after the question";
        const auto& choices = quiz.getAnswerChoices();
        ASSERT_EQ(choices.size(), 3u);
        EXPECT_EQ(choices.at(static_cast<std::size_t>(quiz.getCorrectAnswerIndex())), expected.answer);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, QuestionDraws,
                         ::testing::Values(DrawOrder{1, sumOrMinus}, DrawOrder{3, multiply},
                                           DrawOrder{5, multiOperand}, DrawOrder{8, algebraic}));

TEST_F(MathQuizTest, NegativeSubtractionHasChoicesWithinFiveOfIt) {
    MathGameBoard& quiz = openQuiz();
    int answer = 0;
    // The answer starts at 0 so that the loop runs, and the search stops at the first seed whose
    // answer is below 0.
    for (std::uint64_t seed = 1; seed < 500 && answer >= 0; ++seed) {
        test.engine().random().seed(seed);
        quiz.questionNo = 1;
        answer = quiz.randomQuestionGenerator();
    }
    ASSERT_LT(answer, 0) << "no subtraction with a negative result came up";
    EXPECT_EQ(kindOf(quiz.getQuestionText(), answer), Kind::SumOrMinus);
    EXPECT_NE(quiz.getQuestionText().find('-'), std::string::npos);

    for (int round = 0; round < 50; ++round) {
        quiz.questionNo = 1;
        quiz.createQuestion();
        const auto& choices = quiz.getAnswerChoices();
        ASSERT_EQ(choices.size(), 3u);
        const int correct = choices.at(static_cast<std::size_t>(quiz.getCorrectAnswerIndex()));
        EXPECT_EQ(std::set<int>(choices.begin(), choices.end()).size(), 3u) << "choices are distinct";
        for (int other : choices) {
            if (other != correct) {
                EXPECT_LE(std::abs(other - correct), 5);
            }
        }
    }
}

TEST_F(MathQuizTest, EquationWithXZeroHasItsConstantAsRightHandSide) {
    MathGameBoard& quiz = openQuiz();
    int answer = -1;
    // -1 cannot be an answer here, so the loop starts, and it ends once x is 0.
    for (std::uint64_t seed = 1; seed < 2000 && answer != 0; ++seed) {
        test.engine().random().seed(seed);
        quiz.questionNo = 8;
        answer = quiz.randomQuestionGenerator();
    }
    ASSERT_EQ(answer, 0);
    std::smatch m;
    const std::string text = quiz.getQuestionText();
    ASSERT_TRUE(std::regex_match(text, m, std::regex(R"(\d\*x ([+-]) (\d+) = (-?\d+)\. Find x\.)"))) << text;
    // With x at 0 the product vanishes and the signed constant is left, as in "4*x - 17 = -17.
    // Find x."
    EXPECT_EQ(std::stoi(m[3]), (m[1] == "+" ? 1 : -1) * std::stoi(m[2]));
}

TEST_F(MathQuizTest, ScreenShowsTheQuestionAndItsChoices) {
    MathGameBoard& quiz = openQuiz();
    EXPECT_EQ(quiz.questionNo, 2) << "the first question was made at the start";
    EXPECT_EQ(labelText("Question"), quiz.getQuestionText());
    // The answer is taken from the choices at the correct index, so this also checks that the
    // index points at the right one.
    EXPECT_EQ(kindOf(quiz.getQuestionText(),
                     quiz.getAnswerChoices().at(static_cast<std::size_t>(quiz.getCorrectAnswerIndex()))),
              Kind::SumOrMinus);
    int correct = 0;
    for (int i = 0; i < 3; ++i) {
        auto text = choice(i).object().findChild("Text")->getComponent<engine::Label>()->text;
        EXPECT_EQ(text, std::to_string(quiz.getAnswerChoices().at(static_cast<std::size_t>(i))));
        correct += choice(i).isCorrect() ? 1 : 0;
        EXPECT_EQ(choice(i).isCorrect(), i == quiz.getCorrectAnswerIndex());
    }
    EXPECT_EQ(correct, 1);
    EXPECT_EQ(labelText("Time"), "Time:60") << "the template's text stands until the first second";
    EXPECT_EQ(labelText("Score"), "Score: 0");
}

}  // namespace
