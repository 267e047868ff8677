/*
 * Keeps a list of enabled canvases and picks the root ones from it in drawing order. OnEnable
 * stamps a canvas with a rising number and lists it, and OnDisable or the destructor takes it out.
 * AppendRootCanvases filters that list and sorts what it added.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace engine {
namespace {

// a destroyed canvas leaves in its destructor too: a world cleared without
// callbacks must not leave it listed
std::vector<Canvas*>& Listed() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

std::uint64_t nextEnableOrder = 1;

}  // namespace

VONDREL_REGISTER(Canvas) {
    cls.Field("sortingOrder", &Canvas::sortingOrder);
}

Canvas::~Canvas() {
    Unlist();
}

void Canvas::OnEnable() {
    // Removing first keeps a canvas from being listed twice; Unlist does nothing when it is
    // absent.
    Unlist();
    enableOrder_ = nextEnableOrder++;
    Listed().push_back(this);
}

void Canvas::OnDisable() {
    Unlist();
}

void Canvas::Unlist() {
    auto& list = Listed();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

float Canvas::scaleFactor() const {
    return Screen::canvasScale();
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform()->parent();
    return parent == nullptr || parent->gameObject()->GetComponentInParent<Canvas>() == nullptr;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    AppendRootCanvases(roots);
    return roots;
}

void Canvas::AppendRootCanvases(std::vector<Canvas*>& out) {
    // An index, because push_back may move the storage; entries before it stay unsorted.
    const auto first = static_cast<std::ptrdiff_t>(out.size());
    for (Canvas* c : Listed()) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            out.push_back(c);
        }
    }
    const auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        return a->enableOrder_ < b->enableOrder_;
    };
    // insertion sort: stable and allocation-free, and there are only a few canvases
    for (auto i = out.begin() + first; i != out.end(); ++i) {
        // With sorting orders 0, 5, 2, the 2 is rotated in before the 5, giving 0, 2, 5.
        std::rotate(std::upper_bound(out.begin() + first, i, *i, before), i, i + 1);
    }
}

}  // namespace engine
