/*
 * Turns an Objective's gear counts into the panel's pictures, numbers and sentence. setObjective
 * comes first for a level: it decides from the counts which entries are shown. updateObjects then
 * only rewrites the numbers of entries that are still active, so it never brings a hidden one
 * back. Both find an entry's gear kind from its position alone and get its label through
 * countLabel.
 */
#include "levels/ObjectivesPanel.h"

#include <string>

#include "boardmodel/GearType.h"
#include "engine/Engine.h"
#include "gameplay/Objective.h"
#include "levels/BoardTypeText.h"

namespace {

// Index 0 gives GearType value 1, so reordering either the entries or the enum puts counts under
// the wrong pictures.
GearType kindOfEntry(std::size_t index) {
    return static_cast<GearType>(static_cast<int>(index) + 1);
}

}  // namespace

// The table's order is the order of the phrases, and kinds with no target are left out. Three
// solid gears and one timer gear give "Break 3 solid gears, clear 1 timer gear"; an objective
// without gear targets gives an empty string.
std::string ObjectivesPanel::wordsFor(const Objective& objective) {
    struct Kind {
        GearType type;
        const char* verb;
        const char* one;
        const char* many;
    };
    static constexpr Kind kKinds[] = {
        {GearType::SOLID_GEAR, "Break", "solid gear", "solid gears"},
        {GearType::TIMER_GEAR, "Clear", "timer gear", "timer gears"},
        {GearType::NUMBER_CHANGE_GEAR, "Clear", "number-change gear", "number-change gears"},
        {GearType::COLOR_CHANGE_GEAR, "Clear", "colour-change gear", "colour-change gears"},
        {GearType::FROZEN_GEAR, "Free", "frozen gear", "frozen gears"},
        {GearType::MEGA_GEAR, "Fire", "mega gear", "mega gears"},
    };
    std::string words;
    for (const Kind& kind : kKinds) {
        const int count = objective.countOfGearType(kind.type);
        if (count <= 0) {
            continue;
        }
        std::string part =
            std::string(kind.verb) + " " + std::to_string(count) + " " + (count == 1 ? kind.one : kind.many);
        if (!words.empty()) {
            // Only the first phrase keeps its capital. The arithmetic needs a verb that starts
            // with an ASCII capital, as all in the table do: 'C' becomes 'c'.
            part[0] = static_cast<char>(part[0] - 'A' + 'a');
            words += ", ";
        }
        words += part;
    }
    return words;
}

// Null means either a list that is too short, which is logged, or an unset label, which is not.
// Callers must check for it.
engine::Label* ObjectivesPanel::countLabel(std::size_t index) const {
    if (index >= objectivesCount.size()) {
        engine::logError("ObjectivesPanel: entry " + std::to_string(index) +
                         " has a picture but no count label (" + std::to_string(objectivesCount.size()) +
                         " count labels for " + std::to_string(objectsToShow.size()) + " entries)");
        return nullptr;
    }
    return objectivesCount[index].get();
}

void ObjectivesPanel::setObjective(const Objective& _objective, int levelNumber) {
    if (auto* label = boardTypeText.get()) {
        label->text = boardTypeTextFor(levelNumber);
    }
    if (auto* label = objectiveWords.get()) {
        label->text = wordsFor(_objective);
    }
    for (std::size_t i = 0; i < objectsToShow.size(); ++i) {
        auto* entry = objectsToShow[i].get();
        if (entry == nullptr) {
            continue;
        }
        const int count = _objective.countOfGearType(kindOfEntry(i));
        if (count <= 0) {
            entry->setActive(false);
            continue;
        }
        entry->setActive(true);
        if (auto* label = countLabel(i)) {
            label->text = std::to_string(count);
        }
    }
}

void ObjectivesPanel::updateObjects(const Objective& _objective) {
    for (std::size_t i = 0; i < objectsToShow.size(); ++i) {
        auto* entry = objectsToShow[i].get();
        if (entry == nullptr || !entry->activeInHierarchy()) {
            continue;
        }
        if (auto* label = countLabel(i)) {
            label->text = std::to_string(_objective.countOfGearType(kindOfEntry(i)));
        }
    }
}
