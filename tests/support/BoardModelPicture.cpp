/*
 * Turns a board picture into the plain board model, and a set of cells into text, so that tests
 * can state and compare both literally.
 */
#include "support/BoardModelPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/BoardPicture.h"

namespace testing_support {

BoardModel boardModelOf(std::string_view picture) {
    std::string error;
    auto parsed = BoardPicture::parse(picture, error);
    // The check does not stop the function: a bad picture goes on as a model of size 0, so the
    // loops do not run and parsed is not dereferenced.
    EXPECT_TRUE(parsed) << error;
    BoardModel model(parsed ? parsed->size() : 0);
    for (int row = 0; row < model.size(); ++row) {
        for (int column = 0; column < model.size(); ++column) {
            const auto& drawn = parsed->at(row, column);
            auto& gear = model.at(row, column);
            gear.present = !drawn.empty;
            // An empty cell still gets number 0 and colour 1 from the picture's defaults; only
            // present tells it apart.
            gear.number = static_cast<std::int8_t>(drawn.number);
            gear.colour = static_cast<std::int8_t>(drawn.spriteIndex);
            gear.kind = drawn.kind.value_or(GearType::NORMAL_GEAR);
        }
    }
    return model;
}

std::string cellsText(const CellSet& cells) {
    std::string text;
    for (int cell : cells) {
        text += (text.empty() ? "" : " ") + std::to_string(BoardModel::rowOf(cell)) + "," +
                std::to_string(BoardModel::columnOf(cell));
    }
    return text;
}

}  // namespace testing_support
