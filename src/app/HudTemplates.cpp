/*
 * Builds the in-game HUD, the robot's body, the board-type notice and the mega gear's number
 * chooser in code, and offers each as a named template. Registration adds the sounds and any
 * missing art, then stores one builder per name; a builder runs when its template is instantiated
 * and fills the root it is given. The builders assemble child objects through a few small helpers,
 * then hand refs to the finished widgets to the components that drive them. Presses travel back
 * through click handlers to those components. Sprites and clips are looked up by name while
 * building, so they must be registered before a template is instantiated.
 */
#include "app/HudTemplates.h"

#include <array>
#include <string>

#include "art/GearArt.h"
#include "art/HudArt.h"
#include "art/ToneSynth.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "levels/ObjectivesPanel.h"
#include "ui/BoardNote.h"
#include "ui/BoardTypeBox.h"
#include "ui/ButtonTint.h"
#include "ui/CascadePraise.h"
#include "ui/ClearEffects.h"
#include "ui/DeactivateInTime.h"
#include "ui/ExpressionsManager.h"
#include "ui/GUISizePingPong.h"
#include "ui/GearSounds.h"
#include "ui/GuidedLevel.h"
#include "ui/MegaGearBox.h"
#include "ui/RoboFace.h"
#include "ui/SwapFeedback.h"
#include "ui/UIHandler.h"
#include "ui/rotate.h"

namespace app {

namespace {

// The board's cells span x -2.38..2.42 and y -2.84..1.96; the HUD keeps to the bands above and below it.
constexpr engine::Vec3 kBoardCentre{0.02f, -0.44f, 0};
// Shared by the HUD's robot head and by the separate "Robo" template, whose body hangs 0.75 below
// it, at -4.15. Moving this value moves both, so head and body stay together.
constexpr float kRobotY = -3.4f;
// With a height of 1.1, a booster spans y -4.5 to -3.4. That leaves 0.56 free under the board's
// lower edge at -2.84, and the caption's centre falls at -4.67.
constexpr float kBoosterY = -3.95f;

// The position is relative to the parent, so nested offsets add up: a badge at x 0.42 in a booster
// at x -1.85 lands at x -1.43.
engine::Ref<engine::SceneObject> child(engine::SceneObject& parent, const char* name, engine::Vec3 position) {
    auto object = parent.createChild(name);
    object->setLocalPosition(position);
    return object;
}

// Leave the text out for a label that its component fills later. The returned reference serves for
// further set-up here; whatever keeps the label for later takes a ref from it.
engine::Label& addLabel(engine::SceneObject& parent, const char* name, engine::Vec3 position, float fontSize,
                        engine::Vec2 size, std::string text = {}) {
    auto& label = child(parent, name, position)->addComponent<engine::Label>();
    label.fontSize = fontSize;
    label.size = size;
    label.bold = true;
    label.text = std::move(text);
    return label;
}

// The picture goes on the given object itself, not on a new child, so an object that needs two
// pictures, such as a gear with its mark, needs a child for the second.
engine::Image& addImage(engine::SceneObject& object, engine::Resources& resources, const char* sprite,
                        engine::Vec2 size) {
    auto& image = object.addComponent<engine::Image>();
    image.sprite = resources.sprite(sprite);
    image.size = size;
    return image;
}

// A button over its picture: the picture shows the button's state, the button itself is not drawn.
engine::Button& addPictureButton(engine::SceneObject& object, engine::Resources& resources,
                                 const char* sprite, engine::Vec2 size) {
    // Picture and button share one object and one size, so the area that takes the press matches
    // what the player sees.
    auto& image = addImage(object, resources, sprite, size);
    auto& button = object.addComponent<engine::Button>();
    button.size = size;
    // Zero alpha hides the button's own rectangle, which would otherwise cover the picture.
    // ButtonTint gets refs to both parts, since the visible state has to appear on the image
    // instead.
    button.color = {1, 1, 1, 0};
    auto& tint = object.addComponent<ButtonTint>();
    tint.button = button.ref<engine::Button>();
    tint.image = image.ref<engine::Image>();
    return button;
}

// A round booster button with its stock badge and its name underneath.
engine::Button& addBooster(engine::SceneObject& parent, engine::Resources& resources, const char* name,
                           float x, const char* sprite, const char* caption,
                           engine::Ref<engine::Label>& count) {
    // The badge and caption are children of the booster, so they move with it and their offsets
    // count from its centre.
    auto object = child(parent, name, {x, kBoosterY, 0});
    auto& button = addPictureButton(*object, resources, sprite, {1.1f, 1.1f});
    auto badge = child(*object, "Badge", {0.42f, 0.42f, 0});
    addImage(*badge, resources, "Hud/Badge", {0.45f, 0.45f});
    // The stock label is handed back through the reference parameter because the return value is
    // already taken by the button, which the caller needs for its click handlers. It reads "0"
    // until the HUD writes a count.
    count = addLabel(*badge, "Count", {}, 0.24f, {0.4f, 0.3f}, "0").ref<engine::Label>();
    addLabel(*object, "Caption", {0, -0.72f, 0}, 0.2f, {1.4f, 0.28f}, caption);
    return button;
}

// The sprite that marks each special kind, in the panel's order (GearType value 1 to 6).
constexpr std::array<const char*, 6> kKindMarks{
    "Gears/Solid",  "Gears/TimerBadge", "Gears/NumberChangeBadge", "Gears/ColorChangeBadge",
    "Gears/Frozen", "Gears/Mega"};

// Each entry is a plain gear with a kind's mark and a count beside it. Slot i stands for GearType
// value i + 1, so the order of kKindMarks must follow that enum.
ObjectivesPanel& addObjectivesPanel(engine::SceneObject& parent, engine::Resources& resources) {
    auto object = child(parent, "ObjectivesPanel", {0, 2.45f, 0});
    auto& panel = object->addComponent<ObjectivesPanel>();
    for (std::size_t i = 0; i < kKindMarks.size(); ++i) {
        const std::string name = "Objective" + std::to_string(i + 1);
        // Six entries 0.9 apart, centred on the panel: i = 0 gives x -2.25, i = 2 gives -0.45 and
        // i = 5 gives 2.25.
        auto entry = child(*object, name.c_str(), {-2.25f + 0.9f * static_cast<float>(i), 0.2f, 0});
        auto picture = child(*entry, "Picture", {-0.17f, 0, 0});
        addImage(*picture, resources, "Gears/7", {0.42f, 0.42f});
        // For i = 2 the mark is 0.2 wide at offset 0.12, so it covers only the gear's upper right
        // corner. For i = 0, 4 and 5 it is 0.42 wide at the centre, the gear's own size, and lies
        // over the whole gear.
        const bool badge = i >= 1 && i <= 3;  // the timer and change marks sit on a corner
        auto mark = child(*picture, "Mark", badge ? engine::Vec3{0.12f, 0.12f, 0} : engine::Vec3{});
        addImage(*mark, resources, kKindMarks[i],
                 badge ? engine::Vec2{0.2f, 0.2f} : engine::Vec2{0.42f, 0.42f});
        // The two lists run in parallel: entry i and count i belong to the same kind, so both must
        // grow once per pass and in the same order.
        panel.objectsToShow.push_back(entry);
        panel.objectivesCount.push_back(
            addLabel(*entry, "Count", {0.22f, 0, 0}, 0.26f, {0.4f, 0.35f}, "0").ref<engine::Label>());
    }
    panel.boardTypeText =
        addLabel(*object, "BoardTypeText", {0, -0.3f, 0}, 0.17f, {5.4f, 0.25f}).ref<engine::Label>();
    return panel;
}

// The robot's head, whose face follows the expressions, with a greeting that shows for a second.
void addRobotHead(engine::SceneObject& parent, engine::Resources& resources) {
    // Head, face and speech bubble hang under one object, which also carries the animator, the
    // audio source and the two expression components.
    auto robot = child(parent, "Robot", {0, kRobotY, 0});
    addImage(*robot, resources, "Robo/Head", {0.9f, 0.9f});
    auto& animator = robot->addComponent<engine::Animator>();
    animator.duration = 1.2f;  // long enough to see the face
    robot->addComponent<engine::AudioSource>();
    auto& expressions = robot->addComponent<ExpressionsManager>();
    expressions.happy = resources.clip("Robo/Happy");
    expressions.sad = resources.clip("Robo/Sad");
    // The face is a picture of its own over the head, at the same size and centre, so an
    // expression can swap the face's sprite and leave the head as it is. It starts calm.
    auto face = child(*robot, "Face", {});
    auto& faceImage = addImage(*face, resources, "Robo/FaceCalm", {0.9f, 0.9f});
    auto& faces = robot->addComponent<RoboFace>();
    faces.face = faceImage.ref<engine::Image>();
    faces.calm = resources.sprite("Robo/FaceCalm");
    faces.happy = resources.sprite("Robo/FaceHappy");
    faces.sad = resources.sprite("Robo/FaceSad");
    faces.excited = resources.sprite("Robo/FaceExcited");

    // One unit wide and centred at x 0.95, the bubble begins at x 0.45, exactly at the right edge
    // of the head.
    auto bubble = child(*robot, "SpeechBubble", {0.95f, 0.15f, 0});
    addImage(*bubble, resources, "Hud/PanelBubble", {1.0f, 0.4f});
    addLabel(*bubble, "Text", {}, 0.17f, {0.9f, 0.3f}, "Let's go!");
    bubble->addComponent<DeactivateInTime>();
}

// The note over the board's lowest rows for a gesture that the control style ignores.
BoardNote& addBoardNote(engine::SceneObject& parent, engine::Resources& resources) {
    // The component sits on the outer object and the visible panel is a child, so the panel can be
    // hidden without switching off the component that has to show it again.
    auto note = child(parent, "BoardNote", {0, 0, 0});
    auto& boardNote = note->addComponent<BoardNote>();
    // Centred at y -2.1 and 1.2 high, the panel spans -2.7 to -1.5, inside the board's lower edge
    // at -2.84. The message takes the upper line and the hint about where to go the lower one.
    auto panel = child(*note, "Panel", {kBoardCentre.x, -2.1f, 0});
    addImage(*panel, resources, "Hud/PanelNotice", {5.3f, 1.2f});
    boardNote.text = addLabel(*panel, "Text", {0, 0.2f, 0}, 0.21f, {5.0f, 0.36f}).ref<engine::Label>();
    boardNote.where = addLabel(*panel, "Where", {0, -0.22f, 0}, 0.19f, {5.0f, 0.32f}).ref<engine::Label>();
    boardNote.panel = panel;
    return boardNote;
}

// The first level of each type shows its rule: a fingertip over the board and a sentence over its top rows.
void addGuide(engine::SceneObject& parent, engine::Resources& resources) {
    auto guide = child(parent, "Guide", {});
    auto& guided = guide->addComponent<GuidedLevel>();
    // The panel's top edge is 1.36 + 0.6 = 1.96, flush with the top of the board. A taller panel
    // needs a lower centre, or it runs into the band of the target and objectives.
    auto panel = child(*guide, "Panel", {kBoardCentre.x, 1.36f, 0});
    addImage(*panel, resources, "Hud/PanelNotice", {5.3f, 1.2f});
    guided.sentence = addLabel(*panel, "Sentence", {}, 0.2f, {5.1f, 1.05f}).ref<engine::Label>();
    guided.panel = panel;
    // The fingertip is a sibling of the panel, not its child, so it can move over the board while
    // the sentence stays put. Built after the panel, it also comes later in the tree.
    auto tip = child(*guide, "Fingertip", {});
    addImage(*tip, resources, "Hud/Fingertip", {0.6f, 0.6f});
    guided.fingertip = tip;
}

// A booster pressed with none in stock says how to get more.
void sayWhenEmpty(engine::Button& booster, BoardNote& note, const char* none) {
    // Both boosters register with the same note as owner, so the message is made part of the
    // handler's name to tell them apart. The handler keeps the bare pointer to the text, not a
    // copy: pass only strings that last as long as the button, such as the BoardNote constants.
    booster.onRefusedClick.add(&note, std::string("empty ") + none, [noteRef = note.ref<BoardNote>(), none] {
        if (auto* shown = noteRef.get()) {
            shown->say(none, BoardNote::kHowToGetBoosters);
        }
    });
}

// The order of the calls sets the order in the tree, so the notes and praise built near the end
// come after the panels and buttons. The UIHandler is added early because the buttons below name
// it as the target of their clicks.
void buildGamePlayUI(engine::SceneObject& root, engine::Resources& resources) {
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.boundToCamera = false;  // bound to the main camera when the HUD starts
    auto& music = root.addComponent<engine::AudioSource>();
    music.clip = resources.clip("Hud/Music");
    music.loop = true;
    music.channel = engine::AudioChannel::Music;
    music.volume = 0.6f;
    music.playOnAwake = true;
    auto& hud = root.addComponent<UIHandler>();
    hud.canvas = canvas.ref<engine::Canvas>();
    // The board's sounds have their own source: the music's is switched off with the "Music" setting.
    auto sounds = child(root, "GearSounds", {});
    // A source on a child object also leaves the board's sounds untouched by the 0.6 volume set on
    // the music source.
    sounds->addComponent<engine::AudioSource>();
    auto& gearSounds = sounds->addComponent<GearSounds>();
    gearSounds.select = resources.clip("Gears/SelectSound");
    gearSounds.swap = resources.clip("Gears/SwapSound");
    gearSounds.clear = resources.clip("Gears/ClearSound");
    sounds->addComponent<SwapFeedback>().undone = resources.clip("Gears/UndoneSound");

    auto pause = child(root, "PauseBtn", {-2.35f, 4.5f, 0});
    auto& pauseButton = addPictureButton(*pause, resources, "Hud/Pause", {0.6f, 0.6f});
    pauseButton.onClick.add(&hud, &UIHandler::openPause);
    hud.levelNum =
        addLabel(root, "LevelNum", {0, 4.5f, 0}, 0.36f, {2.6f, 0.5f}, "Level").ref<engine::Label>();

    auto score = child(root, "ScorePanel", {-1.3f, 3.5f, 0});
    addImage(*score, resources, "Hud/PanelScore", {2.7f, 0.8f});
    hud.scoreText = addLabel(*score, "ScoreText", {}, 0.34f, {2.5f, 0.5f}, "Score:0").ref<engine::Label>();

    // One panel serves both move and time limits, so its heading and value are built empty for the
    // HUD to fill. The second-limit line is centred at y 2.76, below the panel's lower edge at
    // 3.0.
    auto moveTime = child(root, "MoveTimePanel", {1.6f, 3.5f, 0});
    addImage(*moveTime, resources, "Hud/PanelCounter", {2.0f, 1.0f});
    hud.moveTimeHeadingText =
        addLabel(*moveTime, "MoveTimeHeading", {0, 0.24f, 0}, 0.22f, {1.8f, 0.3f}).ref<engine::Label>();
    hud.moveTimeText =
        addLabel(*moveTime, "MoveTimeText", {0, -0.16f, 0}, 0.4f, {1.8f, 0.5f}).ref<engine::Label>();
    hud.secondLimitText =
        addLabel(*moveTime, "SecondLimitText", {0, -0.74f, 0}, 0.24f, {2.0f, 0.36f}).ref<engine::Label>();

    // The target shares its band with the objectives panel: it spans y 2.2 to 2.9, and the
    // objective entries are centred at 2.65. The two would overlap if both were shown, so the HUD
    // gets a ref to each.
    auto target = child(root, "TargetContainer", {-1.3f, 2.55f, 0});
    addImage(*target, resources, "Hud/PanelTarget", {2.7f, 0.7f});
    addLabel(*target, "TargetHeading", {-0.6f, 0, 0}, 0.22f, {1.2f, 0.3f}, "Target");
    hud.targetText = addLabel(*target, "TargetText", {0.55f, 0, 0}, 0.3f, {1.2f, 0.4f}).ref<engine::Label>();
    hud.targetContainer = target;

    hud.objectivesPanel = addObjectivesPanel(root, resources).ref<ObjectivesPanel>();

    // The boosters mirror each other at x -1.85 and 1.85, which leaves the middle to the robot.
    // The last argument is where addBooster stores the stock label, so each call must pass its own
    // field.
    auto& hammer = addBooster(root, resources, "GearHammerBtn", -1.85f, "Hud/HammerButton", "Hammer",
                              hud.gearHammerCount);
    hammer.onClick.add(&hud, &UIHandler::useGearHammer);
    hud.gearHammerBtn = hammer.ref<engine::Button>();
    auto& mega = addBooster(root, resources, "MegaGearBtn", 1.85f, "Hud/MegaGearButton", "Mega Gear",
                            hud.megaGearCount);
    mega.onClick.add(&hud, &UIHandler::useMegaGear);
    hud.megaGearBtn = mega.ref<engine::Button>();

    auto megaPanel = child(root, "MegaGearPanel", kBoardCentre);
    addImage(*megaPanel, resources, "Hud/PanelLarge", {4.4f, 2.0f});
    // Hidden from the start; the HUD holds the ref through which it can be shown. kBoardCentre is
    // the midpoint of the cell span: (-2.38 + 2.42) / 2 = 0.02 and (-2.84 + 1.96) / 2 = -0.44.
    megaPanel->setActive(false);
    hud.megaGearPanel = megaPanel;

    addRobotHead(root, resources);
    child(root, "ClearEffects", {})->addComponent<ClearEffects>();
    addGuide(root, resources);
    auto& note = addBoardNote(root, resources);
    // Laid out like the board note: the component stays on the outer object and holds refs to the
    // panel and its word. The panel is raised 0.3 above the board's centre, to y -0.14.
    auto praise = child(root, "CascadePraise", {});
    auto praisePanel = child(*praise, "Panel", {kBoardCentre.x, kBoardCentre.y + 0.3f, 0});
    addImage(*praisePanel, resources, "Hud/PanelScore", {2.7f, 0.8f});
    auto& praiseWord = addLabel(*praisePanel, "Word", {}, 0.42f, {2.5f, 0.6f});
    praiseWord.color = engine::Color::fromBytes(255, 214, 64);
    auto& cheer = praise->addComponent<CascadePraise>();
    cheer.word = praiseWord.ref<engine::Label>();
    cheer.panel = praisePanel;
    // These two calls wait until here because they need both the boosters and the note, and the
    // note is built after the boosters.
    sayWhenEmpty(hammer, note, BoardNote::kNoHammers);
    sayWhenEmpty(mega, note, BoardNote::kNoMegaGears);
}

void buildRobo(engine::SceneObject& root, engine::Resources& resources) {
    // The body is made of sprites and not canvas images, so it is placed here through the root's
    // own position, in line with the HUD's head.
    root.setLocalPosition({0, kRobotY - 0.75f, 0});
    auto& body = root.addComponent<engine::SpriteRenderer>();
    body.sprite = resources.sprite("Robo/Body");
    body.sortingOrder = 5;
    auto gear = child(root, "StomachGear", {0, 0.02f, 0});
    auto& gearSprite = gear->addComponent<engine::SpriteRenderer>();
    gearSprite.sprite = resources.sprite("Robo/StomachGear");
    // One order above the body; with an equal or lower number the body could cover the gear.
    gearSprite.sortingOrder = 6;
    gear->addComponent<rotate>();
}

void buildBoardType(engine::SceneObject& root, engine::Resources& resources) {
    // Order 10 puts the notice over the robot's sprites at 5 and 6, and under the mega gear
    // chooser at 20.
    root.addComponent<engine::Canvas>().sortingOrder = 10;
    auto& box = root.addComponent<BoardTypeBox>();
    auto panel = child(root, "Panel", kBoardCentre);
    addImage(*panel, resources, "Hud/PanelNotice", {5.3f, 1.2f});
    // The component goes on the panel and not on the label, so a change of scale takes the
    // background and the text along together.
    auto& pulse = panel->addComponent<GUISizePingPong>();
    pulse.minScale = {0.94f, 0.94f, 0.94f};
    pulse.changeDelay = 0.04f;
    // At least 18 pixels high on the 540-pixel screen, on two lines when long.
    box.boardTypeText = addLabel(*panel, "BoardTypeText", {}, 0.24f, {5.0f, 0.8f}).ref<engine::Label>();
}

void buildMegaGearBox(engine::SceneObject& root, engine::Resources& resources) {
    root.addComponent<engine::Canvas>().sortingOrder = 20;
    auto& box = root.addComponent<MegaGearBox>();
    // Built before the panel so that the panel and its number buttons come later in the tree. The
    // other way round, the shade would cover them and take their presses.
    auto shade = child(root, "Shade", {});
    auto& dim = shade->addComponent<engine::Image>();
    // Slightly larger than the 5.625 by 10 units that the home screen's layout fills, so no edge
    // of the view is left uncovered.
    dim.size = {6.0f, 10.5f};
    dim.color = {0, 0, 0, 0.55f};
    dim.blocksPointer = true;  // the board stays out of reach while the chooser is open

    auto panel = child(root, "Panel", kBoardCentre);
    addImage(*panel, resources, "Hud/PanelLarge", {5.0f, 3.0f});
    auto& title = addLabel(*panel, "Title", {0, 0.99f, 0}, 0.22f, {4.6f, 0.3f},
                           "Which number shall the mega gear clear?");
    // Only the title gets the pulse. On the panel it would also scale the number buttons while the
    // player aims at them.
    auto& pulse = title.object().addComponent<GUISizePingPong>();
    pulse.minScale = {0.9f, 0.9f, 0.9f};

    auto boxRef = box.ref<MegaGearBox>();
    // Two rows of five: 0 to 4 above, 5 to 9 below. Number 7 gives 7 % 5 = 2, so x = -1.8 + 1.8 =
    // 0, and y = -0.76 as it is not below 5.
    for (int number = 0; number <= 9; ++number) {
        const std::string name = "Number" + std::to_string(number);
        const float x = -1.8f + 0.9f * static_cast<float>(number % 5);
        const float y = number < 5 ? 0.14f : -0.76f;
        auto option = child(*panel, name.c_str(), {x, y, 0});
        auto& button = addPictureButton(*option, resources, "Hud/NumberButton", {0.75f, 0.75f});
        addLabel(*option, "Label", {}, 0.36f, {0.6f, 0.45f}, std::to_string(number));
        // The field only carries the number; kept inactive so that it never takes the press from the button.
        auto fieldObject = child(*option, "Number", {});
        auto& field = fieldObject->addComponent<engine::InputField>();
        // The chooser receives this field and not a number, so its text must match the label on
        // the button; both come from the same loop variable.
        field.text = std::to_string(number);
        field.interactable = false;
        fieldObject->setActive(false);
        // The handler holds refs and checks both before use, so a press does nothing once the
        // chooser or the field is gone.
        button.onClick.add(&button, "useMegaGear", [boxRef, fieldRef = field.ref<engine::InputField>()] {
            if (auto* chooser = boxRef.get(); chooser != nullptr && fieldRef) {
                chooser->useMegaGear(*fieldRef);
            }
        });
    }
}

// A tick for a pick, a slide for a swap and a bright chime for cleared gears.
void registerGearSounds(engine::Resources& resources) {
    // The two envelopes separate the sounds by role: the select, swap and undone sounds share the
    // first, and only the clear sound uses the second. A change to tick therefore alters three
    // clips. buildGamePlayUI looks the clips up by these names, so a rename has to be made in both
    // places.
    const ToneEnvelope tick{0.003f, 0.02f, 0.4f, 0.03f};
    const ToneEnvelope chime{0.005f, 0.06f, 0.5f, 0.18f};
    resources.addClip(ToneSynth::tone("Gears/SelectSound", 987.77f, 0.06f, tick, Waveform::Square, 0.25f));
    resources.addClip(ToneSynth::tone("Gears/SwapSound", 587.33f, 0.12f, tick, Waveform::Triangle, 0.4f));
    resources.addClip(ToneSynth::tone("Gears/ClearSound", 1318.5f, 0.32f, chime, Waveform::Sine, 0.45f));
    // A low, short buzz: the swap made nothing.
    resources.addClip(ToneSynth::tone("Gears/UndoneSound", 164.8f, 0.18f, tick, Waveform::Square, 0.3f));
}

}  // namespace

// The sounds are added on every call, while each art set is added only when its probe sprite is
// missing. One sprite speaks for its whole set: if "Gears/1" is already there, no other gear
// sprite is registered here.
void registerHudTemplates(engine::Resources& resources) {
    registerGearSounds(resources);
    if (!resources.hasSprite("Gears/1")) {
        registerGearArt(resources);
    }
    if (!resources.hasSprite("Hud/PanelScore")) {
        registerHudArt(resources);
    }
    // Each stored builder keeps a reference to the resources, not a copy, so that object must stay
    // in place for as long as the templates can be instantiated.
    resources.addTemplate("GamePlayUI",
                          [&resources](engine::SceneObject& root) { buildGamePlayUI(root, resources); });
    resources.addTemplate("Robo", [&resources](engine::SceneObject& root) { buildRobo(root, resources); });
    resources.addTemplate("BoardType",
                          [&resources](engine::SceneObject& root) { buildBoardType(root, resources); });
    resources.addTemplate("MegaGearBox",
                          [&resources](engine::SceneObject& root) { buildMegaGearBox(root, resources); });
}

}  // namespace app
