#pragma once

#include <optional>

#include <memory>
#include <string>
#include <vector>

#include "board/Control.h"
#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/ParticleEffect.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TouchArea.h"

class Gear;

// Shows one gear on the board (sprite and number), turns touches into selections (a tap, or a drag under DRAG
// control), and plays the gear's motions as timed routines: sliding into a cell, returning after a drag,
// shrinking away and the hint pulse. The view holds its gear; the gear holds the view weakly.
class GearView : public engine::Component {
public:
    // Set by the gear's template.
    engine::Ref<engine::Label> gearNumber;
    engine::Ref<engine::Label> gearNumberOutlne;
    engine::Ref<engine::ParticleEffect> particleSystem;
    engine::Ref<engine::SpriteRenderer> selectionRing;

    void setController(std::shared_ptr<Gear> gear);
    const std::shared_ptr<Gear>& getGear() const { return gear; }

    void setGearNumber(int number);
    void setSprite(const std::shared_ptr<const engine::Sprite>& sprite);
    // Puts the view on a cell at once and makes it the rest position.
    void setPosition(int row, int col);
    // Enters the cell from above the board, from enteringBelow cells higher than the ninth row; false (and
    // the view destroyed) when a live gear stands there.
    bool setInitialPosition(int row, int col, int enteringBelow = 0);
    void shiftDown(int row, int col);
    void moveToOriginalPosition();
    // Shows a swap that was undone: the view goes to the other cell and comes back to its own.
    void showUndoneSwap(int otherRow, int otherCol);
    void destroyGear();
    void selectGear();
    void unselectGear();
    void playScaleInOutAnimation();
    void stopAnimation();
    void setInitialScale() {}

    void onTouchDown() override;
    void onTouchHeld() override;
    void onTouchUp() override;
    // Keys pick the focused gear under either control style, as a tap does under touch control.
    bool onKeyPick() override;

    bool getCanMove() const { return canMove; }
    engine::Vec3 getOriginalPosition() const { return myOriginalPos; }
    // A slide, a return or the shrinking away is running (the hint pulse does not count).
    bool isAnimating() const;
    bool isPulsing() const { return hintRoutine.running(); }
    // destroyGear has been called: the gear has left the board and the view is on its way out.
    bool isRemoving() const { return removing; }
    bool showsSelection() const;
    // The undone swap's going over and coming back is running.
    bool showsUndoneSwap() const { return undoneSwap.running(); }
    engine::SpriteRenderer* renderer();

protected:
    void onCreate() override;
    void onStart() override;
    // The after-move notice; only the kinds that count moves pass it on to their gear.
    virtual void onMoveCompleted() {}

    std::shared_ptr<Gear> gear;

private:
    engine::Routine moveToPosition();
    engine::Routine goAndReturn(engine::Vec3 towards, float secondsEachWay);
    engine::Routine scaleDown(float timeToScale, engine::Vec3 finalScale);
    engine::Routine slideDown(int row, int col, float timeToComplete);
    engine::Routine startScaleInOutAnimation(float timePerCycle);

    void playBurst();
    void startMotion(engine::Routine routine);
    void followTouch(float depth);
    // The pointer as a scene point at the screen depth of (view x, view y, depth); absent without a camera.
    std::optional<engine::Vec3> pointerAt(float depth) const;
    // Under touch control: the press was let go over a gear other than the pressed one (a drag).
    bool letGoOverAnotherGear(Gear& self) const;
    static void tellGestureIgnored(Gear& self, Control style);
    engine::Vec3 gearConstraints(engine::Vec3 position) const;
    engine::Vec3 cellCentre(int row, int col) const;
    void nameAfterCell(int row, int col);

    engine::Ref<engine::SpriteRenderer> gearRenderer;
    engine::Ref<engine::TouchArea> gearCollider;
    engine::RoutineHandle hintRoutine;
    std::vector<engine::RoutineHandle> motions;
    engine::RoutineHandle undoneSwap;  // given way to by any other motion
    engine::Vec3 defaultScale = engine::Vec3::one();
    engine::Vec3 myOriginalPos;
    float minX = -2.08f;
    float maxX = 2.12f;
    float minY = -2.54f;
    float maxY = 1.66f;
    float addFactor = 0.6f;
    bool canMove = false;
    bool removing = false;
    engine::Vec3 pressPoint;  // where the pointer came down on the view
};
