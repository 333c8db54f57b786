/*
 * Keeps recipes, sprites, clips and texts in maps keyed by name, where adding under a name already
 * present replaces the earlier entry. The maps compare transparently, so a string_view is looked
 * up without building a string. Instantiating runs a stored recipe against the world, while a text
 * is taken from memory if set there and otherwise read from disk at each call, with nothing
 * cached.
 */
#include "engine/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace engine {

Resources::Resources(World& world, Log& log, std::filesystem::path assetsDir)
    : world_(world), log_(log), assetsDir_(std::move(assetsDir)) {}

void Resources::addTemplate(std::string name, Template recipe) {
    templates_[std::move(name)] = std::move(recipe);
}

bool Resources::hasTemplate(std::string_view name) const {
    return templates_.find(name) != templates_.end();
}

Ref<SceneObject> Resources::instantiate(std::string_view name, SceneObject* parent) {
    auto found = templates_.find(name);
    if (found == templates_.end()) {
        log_.error("resource template not found: \"" + std::string(name) + "\"");
        return {};
    }
    Ref<SceneObject> root;
    {
        // The inner block closes the batch before the return; root is declared outside it so that
        // it outlives the batch.
        World::Batch batch(world_);
        root = world_.createObject(std::string(name), parent);
        SceneObject& node = *root;
        // found stays valid even if the recipe adds other templates or instantiates them, because
        // inserting into a std::map moves no existing entry.
        world_.callSafely(found->first.c_str(), [&] { found->second(node); });
    }
    return root;
}

void Resources::addSprite(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) {
        return;
    }
    // Copied, since the sprite is shared as const and its name can't be moved out; the copy
    // becomes the key.
    std::string name = sprite->name;
    sprites_[std::move(name)] = std::move(sprite);
}

std::shared_ptr<const Sprite> Resources::sprite(std::string_view name) const {
    auto found = sprites_.find(name);
    if (found == sprites_.end()) {
        log_.error("sprite not found: \"" + std::string(name) + "\"");
        return nullptr;
    }
    return found->second;
}

bool Resources::hasSprite(std::string_view name) const {
    return sprites_.find(name) != sprites_.end();
}

void Resources::addClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip) {
        return;
    }
    std::string name = clip->name;
    clips_[std::move(name)] = std::move(clip);
}

std::shared_ptr<const AudioClip> Resources::clip(std::string_view name) const {
    auto found = clips_.find(name);
    if (found == clips_.end()) {
        log_.error("audio clip not found: \"" + std::string(name) + "\"");
        return nullptr;
    }
    return found->second;
}

std::optional<std::string> Resources::text(std::string_view name) const {
    // Set texts are looked up before the name is checked, so their names may hold slashes or dots
    // that a file name may not.
    if (auto set = texts_.find(name); set != texts_.end()) {
        return set->second;
    }
    // Only plain names: a resource name never leads outside the assets folder.
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos) {
        log_.error("text resource not found: \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    // The exact name wins: "level" tries "level", then "level.json", then "level.txt", and the
    // first regular file ends the search.
    for (const char* extension : {"", ".json", ".txt"}) {
        const std::filesystem::path file = assetsDir_ / (std::string(name) + extension);
        std::error_code error;
        // With the error_code overload a failed query reads as false instead of throwing, so the
        // next extension is tried.
        if (!std::filesystem::is_regular_file(file, error)) {
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        if (in.bad()) {
            log_.error("text resource \"" + std::string(name) + "\" could not be read: " + file.string());
            return std::nullopt;
        }
        return content.str();
    }
    log_.error("text resource not found: \"" + std::string(name) + "\"");
    return std::nullopt;
}

void Resources::setText(std::string name, std::string content) {
    texts_[std::move(name)] = std::move(content);
}

}  // namespace engine
