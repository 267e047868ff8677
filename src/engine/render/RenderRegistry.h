#pragma once
// The enabled renderers, cameras, lights and post-processing volumes, kept by
// the components themselves (they join in OnEnable and leave in OnDisable or
// their destructor), so a frame never walks the whole object tree.

#include <algorithm>
#include <vector>

#include "engine/render/RendererIndex.h"

namespace engine {

class Camera;
class Light;
class PostProcessVolume;

class RenderRegistry {
public:
    template <class T>
    class List {
    public:
        void Add(T* item) {
            if (std::find(items_.begin(), items_.end(), item) == items_.end()) {
                items_.push_back(item);
            }
        }
        void Remove(T* item) {
            const auto it = std::find(items_.begin(), items_.end(), item);
            if (it != items_.end()) {
                *it = items_.back();
                items_.pop_back();
            }
        }
        const std::vector<T*>& items() const { return items_; }

    private:
        std::vector<T*> items_;
    };

    /// The current runtime's lists.
    static RendererIndex& renderers();
    /// The renderers of the current runtime, or nullptr without one.
    static RendererIndex* findRenderers();
    static List<Camera>& cameras();
    static List<Light>& lights();
    static List<PostProcessVolume>& volumes();
};

}  // namespace engine
