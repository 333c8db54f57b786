#include "levels/ObjectivesPanel.h"

#include <string>

#include "boardmodel/GearType.h"
#include "engine/Engine.h"
#include "gameplay/Objective.h"
#include "levels/BoardTypeText.h"

namespace {

GearType kindOfEntry(std::size_t index) {
    return static_cast<GearType>(static_cast<int>(index) + 1);
}

}  // namespace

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
