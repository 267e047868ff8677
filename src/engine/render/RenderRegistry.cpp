/*
 * Keeps the current runtime's render lists in one runtime part and hands out references to them,
 * so components that join and the frame that reads them meet in the same lists.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct Lists {
    static constexpr int kRuntimeRank = 30;
    static constexpr const char* kRuntimeName = "render lists";
    RendererIndex renderers;
    RenderRegistry::List<Camera> cameras;
    RenderRegistry::List<Light> lights;
    RenderRegistry::List<PostProcessVolume> volumes;
};

Lists& Get() {
    return Runtime::Part<Lists>();
}

}  // namespace

RendererIndex& RenderRegistry::renderers() {
    return Get().renderers;
}
RendererIndex* RenderRegistry::findRenderers() {
    // Looks the part up and passes nullptr on when there is none, which the pose watcher relies on
    // to ignore a moved transform.
    Lists* lists = Runtime::FindPart<Lists>();
    return lists != nullptr ? &lists->renderers : nullptr;
}
RenderRegistry::List<Camera>& RenderRegistry::cameras() {
    return Get().cameras;
}
RenderRegistry::List<Light>& RenderRegistry::lights() {
    return Get().lights;
}
RenderRegistry::List<PostProcessVolume>& RenderRegistry::volumes() {
    return Get().volumes;
}

}  // namespace engine
