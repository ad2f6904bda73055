// ScrollView: a clipped view (its content size is the view size) over a
// container node. The content offset is the container's position in the view:
// (0, 0) shows the container's bottom-left corner, the most negative offset its
// top-right. A container smaller than the view along an axis does not scroll on
// it and sits at the view's left / top.
//
//   Offsets   clamping between minContainerOffset and maxContainerOffset
//   Motion    immediate and animated (a move action on the container)
//   Touch     one finger drags the container, only from inside the view
//   Drawing   a scissor of the view rectangle around the children
#include <algorithm>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Draw.h"
#include "engine/Events.h"
#include "engine/Widgets.h"

namespace eng {
namespace {

constexpr int kScrollActionTag = 0x5C0011;  // the animated scroll on the container
constexpr float kBounceBackSeconds = 0.2f;
constexpr float kOverscrollResistance = 0.5f;  // finger travel that counts past an edge

}  // namespace

ScrollView* ScrollView::create(Size viewSize) {
    auto* view = new ScrollView();
    adoptPending(view);
    view->setContentSize({std::max(viewSize.width, 0.f), std::max(viewSize.height, 0.f)});
    view->container_ = Node::create();
    view->container_->setContentSize(view->contentSize());
    view->addChild(view->container_);

    // The listener lives as long as the view; it does not swallow, so the
    // scene's own listeners see the same touches (taps on list entries).
    TouchListener listener;
    listener.onTouchBegan = [view](Touch* t) { return view->began(t); };
    listener.onTouchMoved = [view](Touch* t) { view->moved(t); };
    listener.onTouchEnded = [view](Touch* t) { view->ended(t); };
    listener.onTouchCancelled = [view](Touch* t) { view->ended(t); };
    Director::instance().eventDispatcher().addTouchListener(view, std::move(listener));
    return view;
}

void ScrollView::setInnerContainerSize(Size s) {
    container_->setContentSize({std::max(s.width, 0.f), std::max(s.height, 0.f)});
    // A new list shows its top-left part.
    container_->stopActionByTag(kScrollActionTag);
    container_->setPosition(maxContainerOffset().x, minContainerOffset().y);
}

Vec2 ScrollView::minContainerOffset() const {
    const Size view = contentSize();
    const float w = container_->contentSize().width * container_->scaleX();
    const float h = container_->contentSize().height * container_->scaleY();
    return {std::min(view.width - w, 0.f), view.height - h};
}

Vec2 ScrollView::maxContainerOffset() const {
    const Size view = contentSize();
    const float h = container_->contentSize().height * container_->scaleY();
    return {0.f, std::max(view.height - h, 0.f)};
}

Vec2 ScrollView::contentOffset() const { return container_->position(); }

void ScrollView::setContentOffset(Vec2 offset) {
    container_->stopActionByTag(kScrollActionTag);
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    container_->setPosition(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration) {
    if (!(duration > 0.f)) {
        setContentOffset(offset);
        return;
    }
    container_->stopActionByTag(kScrollActionTag);
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    const Vec2 target{std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
    ActionPtr move = moveTo(duration, target);
    move->setTag(kScrollActionTag);
    container_->runAction(std::move(move));
}

void ScrollView::onEnter() {
    Node::onEnter();
    dragging_ = false;
    touchId_ = -1;
}

bool ScrollView::began(Touch* t) {
    if (!touchEnabled_ || dragging_ || !isVisible()) return false;
    for (const Node* n = parent(); n != nullptr; n = n->parent())
        if (!n->isVisible()) return false;
    const Vec2 local = convertToNodeSpace(t->location());
    const Size view = contentSize();
    if (!Rect(0.f, 0.f, view.width, view.height).containsPoint(local)) return false;
    container_->stopActionByTag(kScrollActionTag);
    dragging_ = true;
    touchId_ = t->id();
    return true;
}

void ScrollView::moved(Touch* t) {
    if (!dragging_ || t->id() != touchId_) return;
    if (!touchEnabled_) {  // switched off mid-drag: the list stays where it is
        ended(t);
        return;
    }
    const Vec2 delta = convertToNodeSpace(t->location()) - convertToNodeSpace(t->previousLocation());
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 next = contentOffset() + delta;
    if (bounce_) {
        // Past an edge the list follows the finger at half speed.
        const auto resist = [](float value, float step, float min, float max) {
            const float moved = value + step;
            if ((moved < min && step < 0.f) || (moved > max && step > 0.f)) return value + step * kOverscrollResistance;
            return moved;
        };
        const Vec2 now = contentOffset();
        next = {resist(now.x, delta.x, lo.x, hi.x), resist(now.y, delta.y, lo.y, hi.y)};
        // An axis that does not scroll never moves.
        if (lo.x == hi.x) next.x = lo.x;
        if (lo.y == hi.y) next.y = lo.y;
    } else {
        next = {std::clamp(next.x, lo.x, hi.x), std::clamp(next.y, lo.y, hi.y)};
    }
    container_->setPosition(next);
}

void ScrollView::ended(Touch* t) {
    if (!dragging_ || t->id() != touchId_) return;
    dragging_ = false;
    touchId_ = -1;
    const Vec2 now = contentOffset();
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    const Vec2 inside{std::clamp(now.x, lo.x, hi.x), std::clamp(now.y, lo.y, hi.y)};
    if (!(inside == now)) setContentOffsetInDuration(inside, kBounceBackSeconds);
}

void ScrollView::visit(DrawContext& ctx, const Affine& parentToWorld, uint8_t parentOpacity, Color3B parentColor) {
    if (!isVisible()) return;
    if (ctx.renderer == nullptr) {
        Node::visit(ctx, parentToWorld, parentOpacity, parentColor);
        return;
    }
    const Size view = contentSize();
    const Affine toWorld = parentToWorld * nodeToParentTransform();
    ctx.renderer->pushScissor(toWorld.applyToRect(Rect(0.f, 0.f, view.width, view.height)));
    Node::visit(ctx, parentToWorld, parentOpacity, parentColor);
    ctx.renderer->popScissor();
}

}  // namespace eng
