#pragma once
// Fills a frame's draw list from every canvas, in draw order: each active,
// enabled graphic adds its quads in its colour × tint × the canvas groups'
// alpha; a graphic at alpha 0 adds none; masks clip what is below them.

namespace engine {

class UiDrawList;

class UiBatcher {
public:
    static void Build(UiDrawList& list);
};

}  // namespace engine
