/*
 * Each frame the Input-phase hook pulls a UiInputFrame from source_, and ProcessInput turns it
 * into pointer events, then into keys for the selected component. The Graphics overlay calls
 * Paint. Painting and hit testing share Items(), which lays out the canvases and flattens them
 * into a back-to-front list; Paint walks it forwards and Raycast backwards, so the graphic seen on
 * top is hit first. A press runs through BeginPress, MovePress and EndPress, which share the two
 * targets and the press positions.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/RefTo.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RendererPainter.h"
#include "engine/ui/SdlKeyboard.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

bool Usable(Component& c) {
    if (!c.Alive()) return false;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) return b->isActiveAndEnabled();
    return c.gameObject().activeInHierarchy();
}

// The first usable component implementing H on the object or above it.
template <class H> Component* FindHandler(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        for (H* h : t->gameObject().GetComponents<H>()) {
            // H is a plain interface, so a cross-cast finds the component behind it; disabled ones
            // are passed over and the search goes on upwards.
            auto* c = dynamic_cast<Component*>(h);
            if (c && Usable(*c)) return c;
        }
    return nullptr;
}

// Checks again at every use, because a target may be disabled or destroyed between the press and a
// later event.
template <class H> H* As(const Ref<Component>& ref) {
    Component* c = ref.get();
    return c && Usable(*c) ? dynamic_cast<H*>(c) : nullptr;
}

} // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    // Input first: its Input-phase hook must have read the frame's events before ours runs.
    Input& input = engine_.Service<Input>();
    keyboard_ = std::make_unique<SdlKeyboard>();
    source_ = [&input, keyboard = keyboard_.get()] {
        UiInputFrame frame;
        frame.held = input.pointerHeld();
        frame.began = input.pointerBegan();
        frame.released = input.pointerReleased();
        frame.design = input.pointerDesign();
        frame.typed = keyboard->Take();
        return frame;
    };
    onTextInputWanted.AddListener(
        [keyboard = keyboard_.get()](bool wanted) { keyboard->SetTextInput(wanted); });
    // The hook holds the life token weakly and checks it before touching `this`, so it does
    // nothing if it runs after the system is gone.
    std::weak_ptr<LifeToken> alive = life_;
    engine_.AddPhaseHook(FramePhase::Input, [this, alive](Engine&) {
        auto token = alive.lock();
        if (token && token->alive && source_) ProcessInput(source_());
    });
    engine_.Service<Graphics>().AddOverlay(kOverlayOrder, life_, [this](Renderer& renderer) {
        RendererPainter painter(renderer);
        Paint(painter);
    });
}

UiSystem::~UiSystem() {
    life_->alive = false;
}

void UiSystem::Register(Canvas& canvas) {
    // Renewed even for a canvas already listed, which moves it above others of the same sort
    // order.
    canvas.enabledSequence_ = ++sequence_;
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(canvas.Self<Canvas>());
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c.Raw() == &canvas || !c; });
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (const auto& ref : canvases_)
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Sort orders 0, 1, 0 enabled in that sequence draw as first, third, second.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
        return a->enabledSequence_ < b->enabledSequence_;
    });
    return out;
}

void UiSystem::Layout() {
    const Vec2 size = kCanvasSize;
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        RectTransform& root = canvas->rectTransform();
        root.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        root.SetSizeDelta(size);
        root.Layout();
    }
}

// Adds an object's graphics before its children's, so children paint over their parent. The clip
// is passed by value: a mask limits its own object and descendants, not its siblings. An inactive
// object drops its whole subtree.
void UiSystem::Collect(GameObject& object, std::vector<PaintItem>& out, bool clipped, Rect clip) {
    if (!object.activeSelf() || !object.Alive()) return;
    for (RectMask* mask : object.GetComponents<RectMask>())
        if (mask->enabled())
            if (auto* element = object.GetComponent<RectTransform>()) {
                Rect bounds = element->UiBounds();
                // Nested masks narrow each other: x from 0 to 100 and from 50 to 150 leave 50 to
                // 100.
                clip = clipped ? Rect::Intersect(clip, bounds) : bounds;
                clipped = true;
            }
    std::vector<Graphic*> graphics = object.GetComponents<Graphic>();
    if (!graphics.empty()) {
        GroupState groups = GroupStateOf(object);
        for (Graphic* g : graphics)
            if (g->enabled()) out.push_back({g, groups.alpha, groups.blocksRaycasts, clipped, clip});
    }
    for (Transform* child : object.transform().children())
        Collect(child->gameObject(), out, clipped, clip);
}

std::vector<UiSystem::PaintItem> UiSystem::Items() {
    // Runs on each call, so a raycast sees elements where they are now; it also makes every
    // raycast cost a full layout and walk.
    Layout();
    std::vector<PaintItem> items;
    for (Canvas* canvas : CanvasesInDrawOrder())
        Collect(canvas->gameObject(), items, false, {});
    return items;
}

void UiSystem::Paint(UiPainter& painter) {
    bool clipping = false;
    Rect current;
    for (const PaintItem& item : Items()) {
        // At most one clip is pushed at a time, already intersected with its outer masks, and
        // neighbouring items with an equal clip share it.
        if (item.clipped != clipping || (item.clipped && !(item.clip == current))) {
            if (clipping) painter.PopClip();
            if (item.clipped) painter.PushClip(item.clip);
            clipping = item.clipped;
            current = item.clip;
        }
        if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
        item.graphic->Paint(painter, item.alpha);
    }
    if (clipping) painter.PopClip();
}

UiHit UiSystem::Raycast(Vec2 ui) {
    auto items = Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->blocksRaycasts || !it->graphic->raycastTarget()) continue;
        if (it->clipped && !it->clip.Contains(ui)) continue;
        if (it->graphic->HitTest(ui)) return {it->graphic};
    }
    return {};
}

bool UiSystem::IsPointerOverUI() {
    // Before the first ProcessInput there is no known pointer place, so the answer is false.
    return knownPointer_ && static_cast<bool>(Raycast(pointerUi_));
}

bool UiSystem::IsPointerOverUI(Vec2 design) {
    return static_cast<bool>(Raycast(DesignToUi(design)));
}

void UiSystem::Select(Selectable* selectable) {
    Selectable* previous = selected_.get();
    if (previous == selectable) return;
    // Changed before the callbacks, so selected() already gives the new focus inside OnDeselect
    // and OnSelect.
    selected_ = RefTo(selectable);
    const bool wasText = previous && previous->WantsTextInput();
    const bool isText = selectable && selectable->WantsTextInput();
    if (previous) previous->OnDeselect();
    if (selectable) selectable->OnSelect();
    // Going from one text field straight to another raises nothing, so the platform's text input
    // stays open.
    if (wasText != isText) onTextInputWanted.Invoke(isText);
}

PointerEvent UiSystem::Event(Vec2 ui) {
    PointerEvent e;
    e.position = ui;
    // Measured from lastPosition_, so MovePress must build its events before it updates that; the
    // events EndPress builds afterwards have a zero delta.
    e.delta = ui - lastPosition_;
    e.pressPosition = pressPosition_;
    e.dragging = dragging_;
    return e;
}

void UiSystem::ProcessInput(const UiInputFrame& frame) {
    const Vec2 ui = DesignToUi(frame.design);
    pointerUi_ = ui;
    knownPointer_ = true;
    if (!held_) {
        // `held` alone also starts a press, so a source that never reports `began` still works.
        if (frame.began || frame.held) {
            BeginPress(ui);
            held_ = true;
            if (frame.released && !frame.held) { // a tap within one frame
                EndPress(ui);
                held_ = false;
            }
        }
    } else if (frame.released || !frame.held) {
        EndPress(ui);
        held_ = false;
        if (frame.held) { // released and pressed again within the frame
            BeginPress(ui);
            held_ = true;
        }
    } else {
        MovePress(ui);
    }
    // Keys go last, so text typed in the same frame as a press reaches the focus that press left
    // behind.
    SendKeys(frame);
}

void UiSystem::BeginPress(Vec2 ui) {
    pressPosition_ = ui;
    lastPosition_ = ui;
    dragging_ = false;
    UiHit hit = Raycast(ui);
    GameObject* object = hit ? &hit.graphic->gameObject() : nullptr;
    Component* down = FindHandler<IPointerDownHandler>(object);
    Component* click = FindHandler<IPointerClickHandler>(object);
    // The press belongs to whichever of the two is nearer the hit object.
    Component* press = down ? down : click;
    if (down && click && click != down) {
        // Climbs from the hit object and stops at the first owner met: a click handler inside a
        // larger pointer-down panel wins over the panel. On the same object the down handler wins.
        for (Transform* t = &object->transform(); t; t = t->parent()) {
            if (&t->gameObject() == &down->gameObject()) break;
            if (&t->gameObject() == &click->gameObject()) {
                press = click;
                break;
            }
        }
    }
    pressTarget_ = RefTo(press);
    Component* drag = FindHandler<IDragHandler>(object);
    dragTarget_ = RefTo(drag);
    eligibleForClick_ = press != nullptr;

    // A press anywhere else ends the editing of a text field.
    Selectable* pressedSelectable = press ? dynamic_cast<Selectable*>(press) : nullptr;
    // A press on the selected component itself keeps the focus.
    if (selected() && selected() != pressedSelectable) Select(nullptr);

    PointerEvent e = Event(ui);
    if (auto* h = As<IPointerDownHandler>(pressTarget_)) h->OnPointerDown(e);
}

void UiSystem::MovePress(Vec2 ui) {
    // Distance is taken from the press point, so slow movement adds up: an offset of (8, 8) is
    // about 11.3 and still a press, (9, 8) is about 12.04 and a drag.
    if (!dragging_ && As<IDragHandler>(dragTarget_) && (ui - pressPosition_).Length() >= kDragThreshold) {
        dragging_ = true;
        // A drag taken by another handler (the list under a button) cancels the press.
        if (pressTarget_.get() != dragTarget_.get()) {
            // The up event ends the pressed look, and no click follows. A component that is both
            // targets, such as a Slider, skips this and keeps its press.
            if (auto* up = As<IPointerUpHandler>(pressTarget_)) up->OnPointerUp(Event(ui));
            pressTarget_.Reset();
            eligibleForClick_ = false;
        }
        if (auto* d = As<IDragHandler>(dragTarget_)) d->OnBeginDrag(Event(ui));
    }
    if (dragging_ && !(ui == lastPosition_))
        if (auto* d = As<IDragHandler>(dragTarget_)) d->OnDrag(Event(ui));
    lastPosition_ = ui;
}

void UiSystem::EndPress(Vec2 ui) {
    // Handles the last movement first, so a press that passes the threshold only in its final
    // frame still counts as a drag and can lose its click.
    MovePress(ui);
    PointerEvent e = Event(ui);
    if (auto* up = As<IPointerUpHandler>(pressTarget_)) up->OnPointerUp(e);
    if (eligibleForClick_ && pressTarget_) {
        // A click needs the release to land on the component that took the press; sliding off it
        // gives only the up event.
        UiHit hit = Raycast(ui);
        Component* click = FindHandler<IPointerClickHandler>(hit ? &hit.graphic->gameObject() : nullptr);
        if (click && click == pressTarget_.get())
            if (auto* h = As<IPointerClickHandler>(pressTarget_)) h->OnPointerClick(e);
    }
    if (dragging_)
        if (auto* d = As<IDragHandler>(dragTarget_)) d->OnEndDrag(e);
    pressTarget_.Reset();
    dragTarget_.Reset();
    dragging_ = false;
    eligibleForClick_ = false;
}

void UiSystem::SendKeys(const UiInputFrame& frame) {
    for (const Typed& typed : frame.typed) {
        Selectable* focus = selected(); // a key may end the editing
        // Once nothing is selected, the rest of the frame's typing is dropped.
        if (!focus) return;
        if (typed.key)
            focus->OnKey(*typed.key);
        else
            focus->OnTextInput(typed.text);
    }
}

} // namespace engine::ui
