#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace engine {

class Log;
class SceneObject;
class World;

// Resources known by name: templates (recipes that build an object tree with its components), sprites, sound
// clips and text files from the assets folder. An unknown name is an error in the log and an absent result.
class Resources {
public:
    // Fills the root object of a new instance; the root is named after the template.
    using Template = std::function<void(SceneObject& root)>;

    Resources(World& world, Log& log, std::filesystem::path assetsDir);

    void addTemplate(std::string name, Template recipe);
    bool hasTemplate(std::string_view name) const;
    // Builds an instance (under parent, if given); its components get their onCreate once the whole tree
    // stands.
    Ref<SceneObject> instantiate(std::string_view name, SceneObject* parent = nullptr);

    // An absent sprite or clip is not added: whatever failed to make it has said why.
    void addSprite(std::shared_ptr<const Sprite> sprite);
    std::shared_ptr<const Sprite> sprite(std::string_view name) const;
    bool hasSprite(std::string_view name) const;

    void addClip(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> clip(std::string_view name) const;

    // A text resource: the file "name", "name.json" or "name.txt" of the assets folder, unless one was set.
    std::optional<std::string> text(std::string_view name) const;
    void setText(std::string name, std::string content);
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

private:
    World& world_;
    Log& log_;
    std::filesystem::path assetsDir_;
    std::map<std::string, Template, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace engine
