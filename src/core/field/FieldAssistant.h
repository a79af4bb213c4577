#pragma once

#include "core/base/Assistant.h"
#include "core/base/ItemColor.h"
#include "core/base/area.h"
#include "core/base/int2.h"
#include "core/content/ISlotContent.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"

#include <string_view>

namespace Tessal::GameCore {

class Slot;
class LevelDesign;
class SlotSettings;
class SlotRenderer;

// Builds the playing field of the running session (slots, their contents, big objects, the board
// background, the level extensions), adds contents during play, and removes the field.
class FieldAssistant : public Assistant<FieldAssistant> {
public:
    static constexpr float BOARD_OFFSET_Y = -1.2f;
    static constexpr int MAX_ROW = 6;
    // Screens narrower than this (width / height) get the field at kNarrowScale.
    static constexpr float kNarrowAspect = 0.5625f;
    static constexpr float kNarrowScale = 0.9f;
    // Work done between two pauses of the construction.
    static constexpr double kSliceSeconds = 0.05;

    static constexpr std::string_view kSlotPrefabMissing = "Slot prefab is missing";

    // Everything of the field lives under this object.
    engine::Ref<engine::GameObject> sceneFolder;

    // Builds the field of SessionInfo::current, a frame at a time when the work takes long. Broken
    // level data throws ContentError (after logging it with the level's number).
    engine::Routine CreateField();
    // Kills every live content and destroys the scene folder.
    void RemoveField();

    // Puts a new content made from `reference` into `slot` (a random fitting active slot when
    // none), replacing the chip or block there. None when no slot fits.
    engine::Ref<ISlotContent> Add(const engine::Ref<ISlotContent>& reference, Slot* slot, ItemColor color);
    engine::Ref<ISlotContent> Add(const engine::Ref<ISlotContent>& reference, int2 coordinate,
                                  ItemColor color);
    template <class T> engine::Ref<T> Add(Slot* slot, ItemColor color);
    template <class T> engine::Ref<T> Add(int2 coordinate, ItemColor color);

    // Makes a content from `reference` in `slot`, at the place of the chip the slot shows (or the
    // slot's centre plus `positionOffset`); it keeps that place and moves to the centre itself.
    engine::Ref<ISlotContent> CreateNewContent(const engine::Ref<ISlotContent>& reference, Slot* slot,
                                               engine::Vec3 positionOffset, ItemColor color);

    // World units kept free between the board's frame and whatever it must stay clear of.
    static constexpr float kFitMargin = 0.15f;

    // Design pixels of the camera's view that the screen's own bars cover at its top and its
    // bottom (the level screen sets them); the board is fitted between them.
    float topInset = 0;
    float bottomInset = 0;

    // Scales the folder for the screen and centres the active window, 1.2 units low; a board too
    // big for the view is scaled down to fit it with its frame, and raised where that is enough.
    // Rows of a tall level outside the window are cut away.
    void setSceneFolderPosition();
    // 0.9 on a screen narrower than 9:16, else 1.
    float getFieldScale() const;

    void OnDestroy() override;

private:
    void BuildSlot(const LevelDesign& design, const SlotSettings& settings,
                   const engine::Ref<Slot>& prototype);
    void SetupByContentInfo(const LevelDesign& design);
    void BuildExtensions(const LevelDesign& design);
    engine::Transform* Folder() const;
    // The screen's width / height: the drawing output's when there is one, else the design's.
    float ScreenAspect() const;
    // The camera's view, where there is one to draw.
    engine::CameraView View() const;
    void ClipToWindow(const area& window);

    engine::Ref<SlotRenderer> board_;
};

} // namespace Tessal::GameCore

#include "core/content/Content.h"
#include "core/content/Slot.h"

namespace Tessal::GameCore {

template <class T> engine::Ref<T> FieldAssistant::Add(Slot* slot, ItemColor color) {
    engine::Ref<ISlotContent> reference =
        engine::RefCast<ISlotContent>(Content::GetPrefab<T>(std::function<bool(T&)>{}));
    if (!reference) return {};
    return engine::RefCast<T>(Add(reference, slot, color));
}

template <class T> engine::Ref<T> FieldAssistant::Add(int2 coordinate, ItemColor color) {
    engine::Ref<Slot> slot = Slot::HasSlot(coordinate);
    if (!slot) return {};
    return Add<T>(slot.get(), color);
}

} // namespace Tessal::GameCore
